/*
 * Lays out and fills the basic form of an establishment, drawn as fields, tick boxes and two
 * grids. The constructor places each item under a name, and QRBand1BeforePrint later writes values
 * to those same names from the current Estabelecimento. The two halves are tied only by these
 * strings, so a renamed item has to change in both. Grid cells get their names from Nome, which
 * both halves call with the same prefix, row and column. DefineOpcoesRl passes the filters on
 * before printing.
 */
#include "uRlModBasico.h"

#include "uDmConsultas.h"

using rl::TBandaRl;

namespace {

// The position in this table is the programme code minus one, so "03" belongs to the third row,
// index 2. Reordering the captions would put the marks on the wrong row.
const char *const kGestaoLinhas[] = {"Atenção Básica", "Média Complexidade", "Internação", "Alta Complexidade"};
const char *const kGestaoColunas[] = {"Estadual", "Municipal"};
const char *const kAtendLinhas[] = {"Internação", "Atendimento Ambulatorial", "SADT", "Urgência/Emergência",
                                    "Outros", "Vigilância em Saúde", "Regulação"};
const char *const kAtendColunas[] = {"WUX", "Particular", "Plano de Saúde Público", "Plano de Saúde Privado"};
// Runs parallel to kAtendColunas: the index of a code here is the column it marks. The codes have
// gaps, so the column cannot be computed from the number; "05" is at index 2 and marks the third
// column.
const char *const kConvenios[] = {"01", "02", "05", "06"};

// Builds the name of a grid item by joining the parts, so "qrdGest", 2 and 1 give "qrdGest21".
// With one digit for each index, no two cells of a grid share a name.
QString Nome(const char *prefixo, int linha, int coluna)
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefixo)).arg(linha).arg(coluna);
}

} // namespace

TfrmRlModBasico::TfrmRlModBasico(QWidget *parent)
    : TfrmRlModulo(QStringLiteral("Módulo Básico"), 1001000, "uRlModBasico", parent)
{
    setObjectName(QStringLiteral("frmRlModBasico"));
    // The lists that QRBand1BeforePrint passes to DescricaoCodigo are among these. A new lookup
    // there needs its list loaded here as well.
    CarregaListasCodigos({1001010, 1001020, 1001070, 1001060, 1001080, 1001090, 1001040, 1001050, 1001120, 1001130});

    // The operation boxes are left for the hand.
    TBandaRl *filha = QuickRep1.AdicionaBanda(TBandaRl::Filha, QStringLiteral("ChildBand1"), 16);
    // Keeps the right edge of the label, from which the arrow and the boxes are placed.
    qreal x = Rotulo(filha, QStringLiteral("qrlDadosOperacionais"), QRectF(0, 2, 100, 10),
                     QStringLiteral("DADOS OPERACIONAIS"), true).area.right();
    Rotulo(filha, QStringLiteral("qrlSeta"), QRectF(x + 4, 2, 10, 10), QStringLiteral(">"), true);
    // The arrow starts 4 after the label and is 10 wide, so a step of 20 leaves a gap of 6 before
    // the first box.
    x += 20;
    x = CaixaX(filha, x, 2, QStringLiteral("INCLUSÃO"), QStringLiteral("qrxInclusao"));
    x = CaixaX(filha, x, 2, QStringLiteral("ALTERAÇÃO"), QStringLiteral("qrxAlteracao"));
    CaixaX(filha, x, 2, QStringLiteral("EXCLUSÃO"), QStringLiteral("qrxExclusao"));

    TBandaRl *b = QRBand1;
    const qreal W = QuickRep1.larguraUtil();
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    x = CaixaX(b, 0, y + 9, QStringLiteral("PF"), QStringLiteral("qrdPF"), 20);
    x = CaixaX(b, x, y + 9, QStringLiteral("PJ"), QStringLiteral("qrdPJ"), 20);
    // The new y is not taken here because the situation boxes share this row; y moves on by hand
    // once they are placed.
    Linha(b, y, {{"VOLK", "qrdVolk", 70}}, x);
    Rotulo(b, QStringLiteral("qrlSituacao"), QRectF(x + 80, y, 200, 8),
           QStringLiteral("Identificador da Situação do Estabelecimento"));
    // CaixaX gives back the x for the next box, so the three boxes follow one another without
    // fixed positions.
    qreal x2 = CaixaX(b, x + 80, y + 9, QStringLiteral("Individual"), QStringLiteral("qrdIndividual"), 45);
    x2 = CaixaX(b, x2, y + 9, QStringLiteral("Mantido"), QStringLiteral("qrdMantido"), 45);
    CaixaX(b, x2, y + 9, QStringLiteral("Terceiros"), QStringLiteral("qrdTerceiros"), 45);
    y += 22;
    y = Linha(b, y, {{"Nome Empresarial", "qrdRSocial", W / 2}, {"Nome Fantasia", "qrdNomeFanta", W / 2}});
    y = Linha(b, y, {{"Logradouro", "qrdLogradouro", 230}, {"Número", "qrdNumero", 50},
                     {"Complemento", "qrdComplemento", 130}, {"Bairro", "qrdBairro", W - 410}});
    y = Linha(b, y, {{"Nome do Município", "qrdNomeMun", 300}, {"Cód.Município", "qrdCodMun", 80}, {"UF", "qrdUf", 30}});
    y = Linha(b, y, {{"CEP", "qrdCep", 70}, {"R.Saúde", "qrdRegSaude", 60}, {"Microrregião", "qrdMicroReg", 70},
                     {"D.Sanit.", "qrdDistSanit", 60}, {"Mód.Assist.", "qrdDistAdmin", 60}});
    y = Linha(b, y, {{"Telefone", "qrdTelefone", 110}, {"FAX", "qrdFax", 110}, {"E-Mail", "qrdEmail", W - 220}});
    y = Linha(b, y, {{"CNPJ/CPF DO ESTABELECIMENTO", "qrdCnpjCpf", 180}, {"CNPJ DA MANTENEDORA", "qrdCnpjMant", 180}});
    y = Linha(b, y, {{"Tipo de Estabelecimento", "qrdTipoUnidade", W}});
    y = Linha(b, y, {{"Sub-Tipo de Estabelecimento", "qrdSubTipo", W}});

    y = Secao(b, y + 2, QStringLiteral("CARACTERIZAÇÃO"));
    y = Linha(b, y, {{"Esfera Administrativa", "qrdEsfAdm", W / 2}, {"Natureza da Organização", "qrdNatOrg", W / 2}});
    y = Linha(b, y, {{"Atividade de Ensino/Pesquisa", "qrdAtiv", W / 2}, {"Retenção de Tributos", "qrdRetenTrib", W / 2}});
    y = Linha(b, y, {{"Fluxo da Clientela", "qrdClientela", W}});
    // The management grid, then the attendance grid.
    Rotulo(b, QStringLiteral("qrlGestao"), QRectF(0, y, 180, 10), QStringLiteral("Gestão"), true);
    for (int c = 0; c < 2; ++c)
        Rotulo(b, Nome("qrlGestCol", 0, c), QRectF(140 + c * 90, y, 90, 10), QString::fromUtf8(kGestaoColunas[c]));
    y += 11;
    // y advances in the loop header, so the four rows add 48 and the attendance heading starts
    // right below the grid.
    for (int l = 0; l < 4; ++l, y += 12) {
        Rotulo(b, Nome("qrlGestLin", l, 0), QRectF(0, y, 138, 10), QString::fromUtf8(kGestaoLinhas[l]));
        for (int c = 0; c < 2; ++c) {
            // Valor returns a reference to the new item, which lets the frame and the centring be
            // set on the item inside the band. A copy would lose both.
            auto &v = Valor(b, Nome("qrdGest", l, c), QRectF(140 + c * 90, y, 10, 10));
            v.moldura = true;
            v.alinhamento = Qt::AlignCenter;
        }
    }
    Rotulo(b, QStringLiteral("qrlAtendPrestado"), QRectF(0, y + 2, 138, 10), QStringLiteral("Atendimento Prestado"), true);
    // The columns start at 140, 240, 340 and 440; the boxes below use the same formula, which
    // keeps them under their captions.
    for (int c = 0; c < 4; ++c)
        Rotulo(b, Nome("qrlAtendCol", 0, c), QRectF(140 + c * 100, y + 2, 98, 10), QString::fromUtf8(kAtendColunas[c]));
    y += 13;
    for (int l = 0; l < 7; ++l, y += 12) {
        Rotulo(b, Nome("qrlAtendLin", l, 0), QRectF(0, y, 138, 10), QString::fromUtf8(kAtendLinhas[l]));
        for (int c = 0; c < 4; ++c) {
            auto &v = Valor(b, Nome("qrdAtend", l, c), QRectF(140 + c * 100, y, 10, 10));
            v.moldura = true;
            v.alinhamento = Qt::AlignCenter;
        }
    }
    y += 4;

    y = Secao(b, y, QStringLiteral("VÍNCULO COM O WUX"));
    y = Linha(b, y, {{"Banco", "qrdBanco", 80}, {"Agência", "qrdAgencia", 80}, {"Conta-corrente", "qrdContaCC", 120}});
    y = Linha(b, y, {{"No.Contrato/Convênio - Municipal", "qrdContratoMun", 150}, {"Data da Publicação", "qrdDtPublMun", 90},
                     {"No.Contrato/Convênio - Estadual", "qrdContratoEst", 150}, {"Data da Publicação", "qrdDtPublEst", 90}});
    y = Secao(b, y, QStringLiteral("VIGILÂNCIA SANITÁRIA"));
    // The row's new y is dropped again, because the issuing-body boxes stand beside these two
    // fields at the same height.
    Linha(b, y, {{"No. do Alvará", "qrdAlvara", 150}, {"Data de Expedição", "qrdDataExped", 90}});
    Rotulo(b, QStringLiteral("qrlOrgExp"), QRectF(250, y, 100, 8), QStringLiteral("Órgão Expeditor"));
    x = CaixaX(b, 250, y + 9, QStringLiteral("SES"), QStringLiteral("qrdSES"), 25);
    CaixaX(b, x, y + 9, QStringLiteral("SMS"), QStringLiteral("qrdSMS"), 25);
    y += 24;
    y = Secao(b, y, QStringLiteral("TURNO DE ATENDIMENTO"));
    Valor(b, QStringLiteral("qrdTurno"), QRectF(0, y, W, 12)).moldura = true;
    // Set last, once y is final: the shift box is 12 high and the remaining 4 are margin.
    b->altura = y + 16;
    b->AntesImprimir = [this](TBandaRl &band) {
        QRBand1BeforePrint(band);
        return true;
    };
}

void TfrmRlModBasico::DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &CnpjMant,
                                     const QString &Info)
{
    // The base takes no maintainer argument, so m_cnpjMant is stored separately, after the base
    // has set its own options.
    TfrmRlModulo::DefineOpcoesRl(Unidade, Municipio, Info);
    m_cnpjMant = CnpjMant;
}

void TfrmRlModBasico::QRBand1BeforePrint(TBandaRl &b)
{
    // Several fields below are written only under a condition. Clearing first keeps the marks and
    // texts of the previous establishment off this page.
    Limpa(b);
    const TEstabelecimento &e = Estabelecimento;
    // Codes other than "1" and "3" leave both boxes empty, and the CNPJ/CPF field further down
    // follows the same two codes.
    Poe(b, "qrdPF", X(e.pfpj_ind == QLatin1String("1")));
    Poe(b, "qrdPJ", X(e.pfpj_ind == QLatin1String("3")));
    Poe(b, "qrdVolk", e.volk);
    Poe(b, "qrdIndividual", X(e.nivel_dep == QLatin1String("1")));
    Poe(b, "qrdMantido", X(e.nivel_dep == QLatin1String("3")));
    Poe(b, "qrdTerceiros", X(e.d_tercqaj == QLatin1String("1")));
    Poe(b, "qrdRSocial", e.r_social);
    Poe(b, "qrdNomeFanta", e.nome_fanta);
    Poe(b, "qrdLogradouro", e.logradouro);
    Poe(b, "qrdNumero", e.numero);
    Poe(b, "qrdComplemento", e.complement);
    Poe(b, "qrdBairro", e.bairro);
    QString nomeMun = e.NomeMunGestor, descricao;
    // The database is asked only when the record brings no name but does have a code, which saves
    // a query for records that are already complete.
    if (nomeMun.isEmpty() && !e.codmungest.isEmpty())
        dmConsultas->BuscaNomeMunicipio(e.codmungest, nomeMun);
    Poe(b, "qrdNomeMun", nomeMun);
    Poe(b, "qrdCodMun", e.codmungest);
    Poe(b, "qrdUf", e.sigestgest);
    Poe(b, "qrdCep", e.cod_cep);
    Poe(b, "qrdRegSaude", e.reg_saude);
    Poe(b, "qrdMicroReg", e.micro_reg);
    Poe(b, "qrdDistSanit", e.dist_sanit);
    Poe(b, "qrdDistAdmin", e.dist_admin);
    Poe(b, "qrdTelefone", e.telefone);
    Poe(b, "qrdFax", e.fax);
    Poe(b, "qrdEmail", e.e_mail);
    if (e.pfpj_ind == QLatin1String("1"))
        Poe(b, "qrdCnpjCpf", e.cpf);
    else if (e.pfpj_ind == QLatin1String("3"))
        Poe(b, "qrdCnpjCpf", e.cnpj);
    Poe(b, "qrdCnpjMant", e.cnpj_mant);
    // descricao serves two lookups. It is emptied before each, so a lookup that finds nothing
    // cannot print the text of the other.
    descricao.clear();
    dmConsultas->BuscaDescricaoTipoUnidade(e.tp_unid_id, descricao);
    Poe(b, "qrdTipoUnidade", e.tp_unid_id + QStringLiteral(" - ") + descricao);
    // The form has room for one subtype, so the first is printed. The test also keeps first() from
    // being called on an empty list.
    if (!e.SubTiposUnidade.isEmpty())
        Poe(b, "qrdSubTipo",
            e.SubTiposUnidade.first().cd_subtipo + QStringLiteral(" - ") + e.SubTiposUnidade.first().ds_subtipo);

    Poe(b, "qrdEsfAdm", DescricaoCodigo(1001010, e.cod_esfadm));
    Poe(b, "qrdNatOrg", DescricaoCodigo(1001090, e.cod_natorg));
    Poe(b, "qrdAtiv", DescricaoCodigo(1001020, e.cod_ativ));
    Poe(b, "qrdRetenTrib", DescricaoCodigo(1001080, e.reten_trib));
    Poe(b, "qrdClientela", DescricaoCodigo(1001060, e.cod_client));
    for (const TGestao &g : e.Gestoes) {
        // toInt gives 0 for text that is not a number, so such a code becomes -1 and fails the
        // range test below.
        const int l = g.cod_prog.toInt() - 1;
        // With cod_prog "03" and ind_EstMun "2", l is 2 and c is 1, which marks "qrdGest21":
        // Internação, Municipal.
        const int c = g.ind_EstMun.toInt() - 1;
        // Only the programmes "01" to "04" and the two levels have a box.
        if (g.cod_prog.size() == 2 && l >= 0 && l < 4 && g.ind_EstMun.size() == 1 && c >= 0 && c < 2)
            Poe(b, Nome("qrdGest", l, c).toLatin1().constData(), QStringLiteral("X"));
    }
    for (const TAtendimentoPrestado &a : e.AtendimentosPrestados) {
        // The length test turns away codes such as "4" or "004", which would otherwise convert to
        // a valid row.
        const int l = a.codatprest.size() == 2 ? a.codatprest.toInt() - 1 : -1;
        int c = -1;
        for (int k = 0; k < 4; ++k)
            if (a.cod_conven == QLatin1String(kConvenios[k]))
                c = k;
        // With codatprest "04" and cod_conven "05", l is 3 and c is 2, so "qrdAtend32" gets the
        // mark: Urgência/Emergência under Plano de Saúde Público. An unknown agreement leaves c at
        // -1 and marks nothing.
        if (l >= 0 && l < 7 && c >= 0)
            Poe(b, Nome("qrdAtend", l, c).toLatin1().constData(), QStringLiteral("X"));
    }
    // Only the first account is printed; with no account the three fields stay cleared.
    if (!e.ContasCorrentes.isEmpty()) {
        Poe(b, "qrdBanco", e.ContasCorrentes.first().cod_banco);
        Poe(b, "qrdAgencia", e.ContasCorrentes.first().num_agenc);
        Poe(b, "qrdContaCC", e.ContasCorrentes.first().conta_cc);
    }
    Poe(b, "qrdAlvara", e.num_alvara);
    Poe(b, "qrdDataExped", e.data_exped);
    Poe(b, "qrdSES", X(e.ind_orgexp == QLatin1String("1")));
    Poe(b, "qrdSMS", X(e.ind_orgexp == QLatin1String("2")));
    descricao.clear();
    dmConsultas->BuscaDescricaoTurnoAtendimento(e.cod_turnat, descricao);
    Poe(b, "qrdTurno", e.cod_turnat + QStringLiteral("-") + descricao);
}
