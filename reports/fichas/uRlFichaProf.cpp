/*
 * Prints the personal data of each professional on a detail band and one block per employment link
 * below it. The constructor connects the cursor and has FormCreate lay out the bands and load the
 * code lists; DefineOpcoesRl then stores the filters, and QuickRep1BeforePrint opens the cursor
 * with them. Each fetch replaces Profissional, which the detail band, the heading of the links and
 * the link blocks all read. The link blocks also decide, through QRBand1->novaPagina, whether the
 * next professional starts on a new page.
 */
#include "uRlFichaProf.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

using rl::TBandaRl;

namespace {

// "code-name" of a municipality and its UF; both empty when the code is
// not in the national table.
void Municipio(const QString &codigo, QString &nome, QString &uf)
{
    // Both results are emptied first and set only after a successful read, so a blank code, an
    // unknown code or a database error leaves them empty. The error itself passes on to the
    // caller, which has to catch it.
    nome.clear();
    uf.clear();
    if (codigo.trimmed().isEmpty())
        return;
    TMunicipio m;
    if (dmConsultas->CarregaMunicipio(codigo, true, m) && !m.cod_mun.isEmpty()) {
        // Code 1234 with the name Exemplo gives "1234-Exemplo".
        nome = m.cod_mun + QLatin1Char('-') + m.nome_mun;
        uf = m.uf;
    }
}

} // namespace

TfrmRlFichaProf::TfrmRlFichaProf(QWidget *parent)
    : TfrmRlFicha(parent), m_fonte([this] {
          if (!dmConsultas)
              return false;
          try {
              // The record is replaced as a whole, its links included, so nothing of the previous
              // professional remains.
              Profissional = dmConsultas->ProximoProfissionalRl(m_unidade);
          } catch (const db::Error &e) {
              InformaFalhaDados(QStringLiteral("uRlFichaProf"), QStringLiteral("QuickRep1NeedData"), e.message());
              return false;
          }
          // An empty name marks the end of the cursor and stops the report.
          return !Profissional.nome_prof.isEmpty();
      })
{
    setObjectName(QStringLiteral("frmRlFichaProf"));
    qrlTituloRelat().texto =
        QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Identificação do Profissional");
    QuickRep1.fonte = &m_fonte;
    FormCreate();
}

// Runs once, from the constructor. It fixes positions, captions and handlers; the handlers read
// Profissional and the lists only while printing, so the same bands serve every record.
void TfrmRlFichaProf::FormCreate()
{
    // A lookup passed to DescricaoCodigo further down must be loaded here, otherwise its box
    // prints empty.
    CarregaListasCodigos({1002020, 1002030, 1002040, 1002050, 1002060, 1002070, 1002090});
    const qreal W = QuickRep1.larguraUtil();

    // The height is not known yet; it is set once the last row has been placed.
    TBandaRl *b = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBand1"), 0);
    QRBand1 = b;
    AdicionaRodapeAssinaturas();
    qreal y = Secao(b, 0, QStringLiteral("DADOS DO PROFISSIONAL"));
    // The fixed widths add up to 90 + 90 + 110 = 290 and the name takes the rest, so the row fills
    // the page exactly. The other rows with a width based on W follow the same sum, and changing
    // one box means changing that number too.
    y = Linha(b, y, {{"Nome do Profissional", "qrdNomeProf", W - 290}, {"PIS / PASEP", "qrdPisPasep", 90},
                     {"CPF", "qrdCpf", 90}, {"Cód.CNS", "qrdCns", 110}});
    y = Linha(b, y, {{"Nome da Mãe", "qrdNomeMae", (W - 90) / 2}, {"Nome do Pai", "qrdNomePai", (W - 90) / 2},
                     {"Data de Nascimento", "qrdDataNasc", 90}});
    // The returned y is dropped on purpose of layout: the sex boxes and the race box share this
    // row. The first two boxes end at 220 + 40 = 260, so the sex caption starts at 262.
    Linha(b, y, {{"Município de Nascimento", "qrdMunNasc", 220}, {"UF", "qrdUfNasc", 40}});
    Rotulo(b, QStringLiteral("qrlSexo"), QRectF(262, y, 60, 8), QStringLiteral("Sexo"));
    CaixaX(b, 262, y + 9, QStringLiteral("M"), QStringLiteral("qrdSexoM"), 14);
    // The first box with its caption ends at 262 + 12 + 14 = 288, so this one starts at 290; it
    // ends at 316, just before the race box.
    CaixaX(b, 290, y + 9, QStringLiteral("F"), QStringLiteral("qrdSexoF"), 14);
    // Starts at x = 320 and is W - 320 wide, which closes the row at the right margin. Its return
    // value moves y on for the whole shared row.
    y = Linha(b, y, {{"Raça / Cor", "qrdRaca", W - 320}}, 320);
    y = Linha(b, y, {{"Certidão Tipo", "qrdCertidao", 110}, {"Nome do Cartório", "qrdCartorio", W - 350},
                     {"Livro", "qrdLivro", 50}, {"Fls", "qrdFolha", 40}, {"Termo", "qrdTermo", 60},
                     {"Data de Emissão", "qrdDataEmiss", 90}});
    y = Linha(b, y, {{"No.Identidade", "qrdIdentidade", 120}, {"UF", "qrdUfIdent", 40},
                     {"Data de Emissão", "qrdDtEmiIdent", 90}, {"Órgão Emissor", "qrdOrgaoEmissor", W - 250}});
    y = Linha(b, y, {{"Nacionalidade", "qrdNacionalidade", 80}, {"País de Origem", "qrdPais", W - 350},
                     {"Data de Entrada", "qrdDataEntra", 90}, {"Data de Naturalização", "qrdDtNatur", 100},
                     {"No. da Portaria", "qrdPortaria", 80}});
    y = Linha(b, y, {{"CTPS Número", "qrdCtps", 100}, {"Série", "qrdSerie", 60}, {"UF", "qrdUfCtps", 40},
                     {"Data de Emissão", "qrdDtEmisCtps", 90}});
    Rotulo(b, QStringLiteral("qrlResidenciais"), QRectF(0, y, W, 10), QStringLiteral("Dados Residenciais"), true);
    y += 11;
    y = Linha(b, y, {{"Tipo Logradouro", "qrdTpLogr", 90}, {"Logradouro", "qrdLogradouro", W - 380},
                     {"Número", "qrdNumero", 50}, {"Complemento", "qrdComplemento", 90},
                     {"Bairro / Distrito", "qrdBairro", 90}, {"CEP", "qrdCep", 60}});
    y = Linha(b, y, {{"Município de Residência", "qrdMunRes", W - 110}, {"Código", "qrdCodMunRes", 70},
                     {"UF", "qrdUfRes", 40}});
    Rotulo(b, QStringLiteral("qrlContaCorrente"), QRectF(0, y, W, 10), QStringLiteral("CONTA-CORRENTE"), true);
    y += 11;
    y = Linha(b, y, {{"Banco", "qrdBanco", 80}, {"Agência", "qrdAgencia", 80}, {"Número", "qrdContaCC", 120},
                     {"Telefone", "qrdTelefone", 100}, {"E-mail", "qrdEmail", W - 380}});
    y = Linha(b, y, {{"Escolaridade", "qrdEscolaridade", W}});
    // The last y is the bottom of the final row, so rows added above extend the band without a
    // further change.
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        // Empties the boxes before filling them, so that text of the previous professional or a
        // placeholder cannot remain in a box that gets no value.
        Limpa(band);
        const TProfissional &p = Profissional;
        Poe(band, "qrdNomeProf", p.nome_prof);
        Poe(band, "qrdPisPasep", p.pispasep);
        Poe(band, "qrdCpf", p.cpf_prof);
        Poe(band, "qrdCns", p.cod_cns);
        Poe(band, "qrdNomeMae", p.nome_mae);
        Poe(band, "qrdNomePai", p.nome_pai);
        Poe(band, "qrdDataNasc", p.data_nasc);
        QString nome, uf;
        try {
            Municipio(p.cod_mun, nome, uf);
        } catch (const db::Error &) {
            // A municipality that cannot be read prints empty.
        }
        Poe(band, "qrdMunNasc", nome);
        Poe(band, "qrdUfNasc", uf);
        // The comparison is exact: a value other than "M" or "F" leaves both boxes without a
        // cross.
        Poe(band, "qrdSexoM", X(p.sexo == QLatin1String("M")));
        Poe(band, "qrdSexoF", X(p.sexo == QLatin1String("F")));
        // The description comes in upper case from the loaded list; a code that is not in the list
        // prints empty.
        Poe(band, "qrdRaca", DescricaoCodigo(1002050, p.cd_raca));
        Poe(band, "qrdCertidao", DescricaoCodigo(1002020, p.cod_certid));
        Poe(band, "qrdCartorio", p.nome_carto);
        Poe(band, "qrdLivro", p.num_livro);
        Poe(band, "qrdFolha", p.num_folha);
        Poe(band, "qrdTermo", p.num_termo);
        Poe(band, "qrdDataEmiss", p.data_emiss);
        Poe(band, "qrdIdentidade", p.num_ident);
        Poe(band, "qrdUfIdent", p.sigla_est);
        Poe(band, "qrdDtEmiIdent", p.dtemiident);
        Poe(band, "qrdOrgaoEmissor", DescricaoCodigo(1002030, p.codorgemis));
        Poe(band, "qrdNacionalidade", p.ind_nacio == QLatin1String("1")   ? QStringLiteral("Brasileira")
                                      : p.ind_nacio == QLatin1String("2") ? QStringLiteral("Estrangeira")
                                                                          : QString());
        Poe(band, "qrdPais", DescricaoCodigo(1002060, p.cd_pais));
        Poe(band, "qrdDataEntra", p.data_entra);
        Poe(band, "qrdDtNatur", p.dt_natur);
        Poe(band, "qrdPortaria", p.portaria);
        Poe(band, "qrdCtps", p.ctps_numer);
        Poe(band, "qrdSerie", p.serie);
        Poe(band, "qrdUfCtps", p.sigestctps);
        Poe(band, "qrdDtEmisCtps", p.dtemisctps);
        Poe(band, "qrdTpLogr", DescricaoCodigo(1002090, p.cd_tp_logr));
        Poe(band, "qrdLogradouro", p.logradouro);
        Poe(band, "qrdNumero", p.numero);
        Poe(band, "qrdComplemento", p.complement);
        Poe(band, "qrdBairro", p.bairrodist);
        Poe(band, "qrdCep", p.cod_cep);
        try {
            Municipio(p.cod_mun_res, nome, uf);
        } catch (const db::Error &) {
            nome.clear();
            uf.clear();
        }
        Poe(band, "qrdMunRes", nome);
        // The code is printed only when the municipality was found, so a code never stands beside
        // an empty name.
        Poe(band, "qrdCodMunRes", nome.isEmpty() ? QString() : p.cod_mun_res);
        Poe(band, "qrdUfRes", uf);
        Poe(band, "qrdBanco", p.cod_banco);
        Poe(band, "qrdAgencia", p.num_agenc);
        Poe(band, "qrdContaCC", p.conta_cc);
        Poe(band, "qrdTelefone", p.telefone);
        Poe(band, "qrdEscolaridade", DescricaoCodigo(1002070, p.codescolar));
        return true;
    };
    // A professional without links leaves the next one on the same page.
    b->AposImprimir = [](TBandaRl &band) { band.novaPagina = false; };

    TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand1"), 15);
    Secao(cab, 2, QStringLiteral("DADOS PROFISSIONAIS"));
    // Returns false for a professional without links, which keeps the heading from standing over
    // nothing.
    cab->AntesImprimir = [this](TBandaRl &) { return !Profissional.Vinculos.isEmpty(); };

    TBandaRl *v = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail1"), 0);
    qreal yv = Linha(v, 0, {{"Nome fantasia do Estabelecimento", "qrdEstab", W}});
    yv = Linha(v, yv, {{"CBO/Especialidade", "qrdCbo", W - 170}, {"Atend.WUX", "qrdAtendWux", 50},
                       {"C/Vínc.", "qrdComVinculo", 50}, {"Autônomo", "qrdAutonomo", 70}});
    // This caption covers the three hour boxes of the next row, whose widths add up to 150. It
    // stands at 44, below two rows of 22, and pushes the next row down by 8.
    Rotulo(v, QStringLiteral("qrlCargaHoraria"), QRectF(0, yv, 150, 8), QStringLiteral("Carga Horária Semanal"));
    yv += 8;
    yv = Linha(v, yv, {{"Amb.", "qrdAmb", 50}, {"Hosp", "qrdHosp", 50}, {"Outros", "qrdOutros", 50},
                       {"Registro no Conselho de Classe", "qrdRegistro", 130},
                       {"Órgão Emissor", "qrdConselho", W - 320}, {"UF", "qrdUfConselho", 40}});
    v->altura = yv + 4;
    // The positions are the indexes 0 to size - 1 of Profissional.Vinculos. The band handler of
    // the master first sets novaPagina to false and each link then sets it again: with one link
    // the last value is false, with three links the values are false, true, true and the next
    // professional gets a new page.
    SubDetalhe(
        b, cab, v, nullptr,
        [this] {
            QList<int> r;
            for (int k = 0; k < Profissional.Vinculos.size(); ++k)
                r << k;
            return r;
        },
        [this](TBandaRl &l, int k) {
            const TVinculoProf &vinc = Profissional.Vinculos[k];
            QString estab = vinc.VolkNomeFanta;
            try {
                // Takes the seven characters after the first six of unidade_id: "ABCDEF1234567"
                // gives "1234567". If the look-up fails, the failure is reported and the block
                // still prints, with the name but without the mark.
                if (dmConsultas->EstabelecimentoDesativado(vinc.unidade_id.mid(6, 7)))
                    estab += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
            } catch (const db::Error &e) {
                InformaFalhaDados(QStringLiteral("uRlFichaProf"), QStringLiteral("QRSubDetail1BeforePrint"),
                                  e.message());
            }
            Poe(l, "qrdEstab", estab);
            Poe(l, "qrdCbo", vinc.DescricaoCbo);
            // Empty stays empty, "S" or "s" prints "sim", and any other value prints "não".
            Poe(l, "qrdAtendWux", vinc.tp_wux_nao_wux.isEmpty()                                ? QString()
                                  : vinc.tp_wux_nao_wux.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("sim")
                                      : QStringLiteral("não"));
            // Only the first two characters count: "010203" marks this box, "020000" marks the
            // next one, and other prefixes mark neither.
            Poe(l, "qrdComVinculo", vinc.ind_vinc.left(2) == QLatin1String("01") ? QStringLiteral("sim") : QString());
            Poe(l, "qrdAutonomo", vinc.ind_vinc.left(2) == QLatin1String("02") ? QStringLiteral("sim") : QString());
            Poe(l, "qrdAmb", vinc.cg_horaamb);
            Poe(l, "qrdHosp", vinc.cghorahosp);
            Poe(l, "qrdOutros", vinc.cghoraoutr);
            Poe(l, "qrdRegistro", vinc.n_registro);
            Poe(l, "qrdConselho", vinc.DescricaoConselho);
            // The next professional starts on a new page only after one
            // with two links or more.
            QRBand1->novaPagina = k > 0;
        });
}

void TfrmRlFichaProf::DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Cpf,
                                     const QString &ProfId, const QString &Tipo, const QString &Info)
{
    // Only stores the filters. m_unidade is read again at every fetch, not just at the opening, so
    // it must not change while a report is printing.
    m_unidade = Unidade;
    m_municipio = Municipio;
    m_cpf = Cpf;
    m_profId = ProfId;
    m_tipo = Tipo;
    qrlInfoAdicional().texto = Info;
}

void TfrmRlFichaProf::QuickRep1BeforePrint(bool &PrintReport)
{
    Profissional = TProfissional();
    // Clears what the last link of an earlier run left, so the first professional does not start
    // with a forced page break.
    QRBand1->novaPagina = false;
    // Only the two link kinds filter; any other choice lists everyone.
    const QString tipo = m_tipo == QLatin1String("1") || m_tipo == QLatin1String("2") ? m_tipo : QString();
    // The type "0" arrives here as an empty string, the same as no choice at all.
    PrintReport = Abre("uRlFichaProf", [this, tipo] {
        return dmConsultas->AbreRlProfissionais(m_unidade, m_municipio, m_cpf, m_profId, tipo);
    });
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
