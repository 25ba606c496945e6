// The partner organisations of a telehealth establishment and the telehealth
// points linked to it; and the record types and column texts of the trees
// of the residence, contract, partner and mobile-emergency lists.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uModBasicoEnderecoItens.h"
#include "uFormularios.h"
#include "uModBasicoListas.h"
#include "uModBasicoMontagem.h"
#include "uValidacao.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Names the list columns look up, kept once found: a tree asks for its
// texts at every paint.
QString Lembrado(const QString &chave, const std::function<QString()> &busca)
{
    // One table lasts for the whole run and is shared by the lookups below, so each kind of lookup
    // puts its own prefix on the key. Nothing removes entries here: a name once found stays as it
    // is until the program ends.
    static QHash<QString, QString> vistos;
    const auto it = vistos.constFind(chave);
    if (it != vistos.constEnd())
        return it.value();
    const QString valor = busca();
    // An empty answer is not kept, so the search runs again at the next paint. This matters when
    // the text is asked for before dmConsultas exists: keeping the blank would leave the column
    // empty from then on.
    if (!valor.isEmpty())
        vistos.insert(chave, valor);
    return valor;
}

QString NomeMunicipio(const QString &codMun)
{
    // A blank code returns before the cache and the database are touched. The trimming serves this
    // test only; the key and the search use the code as it came.
    if (codMun.trimmed().isEmpty())
        return QString();
    // The prefix keeps the name apart from the state of the same municipality, which UfMunicipio
    // stores under "U:" plus the same code.
    return Lembrado(QStringLiteral("M:") + codMun, [&] {
        QString nome;
        if (dmConsultas)
            dmConsultas->BuscaNomeMunicipio(codMun, nome);
        return nome;
    });
}

QString UfMunicipio(const QString &codMun)
{
    if (codMun.trimmed().isEmpty())
        return QString();
    // Without a data module the lambda returns an empty text, which Lembrado hands back but does
    // not store.
    return Lembrado(QStringLiteral("U:") + codMun, [&] {
        QString uf;
        if (dmConsultas)
            dmConsultas->BuscaUfMunicipio(codMun, uf);
        return uf;
    });
}

QString DescricaoBase(const TSamu &s)
{
    // A base is identified by its central unit and its sequence together. The bar between them
    // keeps different pairs apart: "12" with "3" gives "12|3" and "1" with "23" gives "1|23",
    // where plain joining would give "123" for both.
    return Lembrado(QStringLiteral("B:") + s.unidade_id_central + u'|' + s.seq_base_central, [&] {
        QString ds;
        if (dmConsultas)
            dmConsultas->BuscaDescricaoBaseSamu(s.unidade_id_central, s.seq_base_central, ds);
        return ds;
    });
}

QString MunicipioBase(const TSamu &s)
{
    // Same pair as in DescricaoBase, but what is kept is a municipality code. The SAMU columns
    // pass it on to NomeMunicipio and UfMunicipio, so a name shown there goes through two cached
    // lookups; an empty code ends the chain with an empty text.
    return Lembrado(QStringLiteral("C:") + s.unidade_id_central + u'|' + s.seq_base_central, [&] {
        QString cod;
        if (dmConsultas)
            dmConsultas->BuscaMunicipioBaseSamu(s.unidade_id_central, s.seq_base_central, cod);
        return cod;
    });
}

// The vessel identifier as the Navy writes it: 999-999999-9.
QString Embarcacao(const QString &n)
{
    if (n.isEmpty())
        return QString();
    // Cuts by position, without checking the content: "1234567890" becomes "123-456789-0".
    // QString::mid gives an empty text past the end, so a shorter value still gets both dashes,
    // and characters after the tenth are not shown.
    return n.mid(0, 3) + u'-' + n.mid(3, 6) + u'-' + n.mid(9, 1);
}

} // namespace

// Turns the stored code into the text shown in the list. The number in the text is one higher than
// the code, so "0" reads 01 and "3" reads 04. An empty or other code gives an empty text, which is
// what a vehicle without a reason shows.
QString TfrmModBasico::MotivoDesativacaoSamu(const QString &codigo)
{
    if (codigo == QLatin1String("0"))
        return QStringLiteral("01-RENOVAÇÃO DE FROTA");
    if (codigo == QLatin1String("1"))
        return QStringLiteral("02-UNIDADE MÓVEL EM MANUTENÇÃO (RESERVA TÉCNICA)");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("03-SUBSTITUIÇÃO DE UNIDADE MÓVEL POR PERDA TOTAL");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("04-SUBSTITUIÇÃO DE UNIDADE MÓVEL DEVIDO A DESFAZIMENTO (DEPRECIAÇÃO DA FROTA)");
    return QString();
}

void TfrmModBasico::PreparaListasResidencias()
{
    // Ties each tree to its record type and gives its column texts in order, one lambda per
    // column. The position in the list is what links a lambda to its column, so inserting,
    // removing or moving one shifts the texts after it.
    DefineTipoArvore<TResidenciaTerapeutica>(vstResidenciaTerapeutica, {
        [](const TResidenciaTerapeutica &r) { return r.nm_referencia; },
        [](const TResidenciaTerapeutica &r) { return r.nu_residencia; },
        [](const TResidenciaTerapeutica &r) { return r.nu_capacidade_masc; },
        [](const TResidenciaTerapeutica &r) { return r.nu_capacidade_fem; },
        [](const TResidenciaTerapeutica &r) {
            // The total is computed at display time and is not a field of the record. A capacity
            // that is empty or not a number counts as 0: "4" with an empty text shows "4", and "4"
            // with "3" shows "7". The same flag serves both conversions because each toInt sets it
            // anew.
            bool ok = false;
            int masc = r.nu_capacidade_masc.trimmed().toInt(&ok);
            if (!ok)
                masc = 0;
            int fem = r.nu_capacidade_fem.trimmed().toInt(&ok);
            if (!ok)
                fem = 0;
            return QString::number(masc + fem);
        },
        [](const TResidenciaTerapeutica &r) { return r.nome_prof; },
        [](const TResidenciaTerapeutica &r) { return r.cpf_prof; },
        [](const TResidenciaTerapeutica &r) { return r.cod_cns; },
        [](const TResidenciaTerapeutica &r) { return r.DescricaoCbo; }});
    DefineTipoArvore<TProfResTerap>(vstProfResTerap, {
        [](const TProfResTerap &p) { return p.nm_referencia; },
        [](const TProfResTerap &p) { return p.nome_prof; },
        [](const TProfResTerap &p) { return p.cpf_prof; },
        [](const TProfResTerap &p) { return p.cod_cns; },
        [](const TProfResTerap &p) { return p.DescricaoCbo; }});
    DefineTipoArvore<TContrato>(vstContratos, {
        [](const TContrato &c) { return c.nm_referencia; },
        [](const TContrato &c) {
            // Only "0" and "1" are tested, so any other value, the empty one included, shows as
            // TCEP.
            return c.tipo == QLatin1String("0")   ? QStringLiteral("Convênio")
                   : c.tipo == QLatin1String("1") ? QStringLiteral("Contrato")
                                                  : QStringLiteral("TCEP");
        },
        [](const TContrato &c) {
            // Anything other than "0" shows as Estado.
            return c.gestao == QLatin1String("0") ? QStringLiteral("Município") : QStringLiteral("Estado");
        },
        [](const TContrato &c) { return c.nu_doc_portaria; },
        [](const TContrato &c) { return c.vigencia_inicial; },
        [](const TContrato &c) { return c.vigencia_final; }});
    DefineTipoArvore<TAdesao>(vstAdesao, {
        [](const TAdesao &a) { return a.co_adesao; },
        [](const TAdesao &a) { return a.ds_adesao; },
        [](const TAdesao &a) {
            // The value "1" is also the one that the marking rule below tests, so a row shown as
            // Federal is exactly a row that cannot be marked.
            return a.tp_adesao == QLatin1String("1") ? QStringLiteral("Federal") : QStringLiteral("Local");
        },
        [](const TAdesao &a) { return a.cmpt_inicial; },
        [](const TAdesao &a) { return a.cmpt_final; },
        [](const TAdesao &a) { return a.nu_portaria; },
        [](const TAdesao &a) { return a.dt_lancamento; }});
    // Federal adhesions are neither altered nor deleted: their box stays clear.
    if (auto *m = ModeloItens<TAdesao>(vstAdesao))
        m->DefinePodeMarcar([](const TAdesao &a) { return a.tp_adesao != QLatin1String("1"); });
    // The record holds only the municipality code. Name and state are looked up from it through
    // the cache, so they need no field of their own and follow the code when the record is
    // altered.
    DefineTipoArvore<TOrganizacaoParceira>(vstOrganizacaoParceira, {
        [](const TOrganizacaoParceira &o) { return o.nome; },
        [](const TOrganizacaoParceira &o) { return o.cnpj; },
        [](const TOrganizacaoParceira &o) { return o.volk; },
        [](const TOrganizacaoParceira &o) { return o.cod_mun; },
        [](const TOrganizacaoParceira &o) { return NomeMunicipio(o.cod_mun); },
        [](const TOrganizacaoParceira &o) { return UfMunicipio(o.cod_mun); }});
    DefineTipoArvore<TPontoTelessaude>(vstPontoTelessaude, {
        [](const TPontoTelessaude &p) { return p.volk; },
        [](const TPontoTelessaude &p) { return p.nome_fanta; },
        [](const TPontoTelessaude &p) { return p.cod_mun; }});
    DefineTipoArvore<TCentralRegulacao>(vstCentraisRegulacao, {
        [](const TCentralRegulacao &c) { return c.ds_base; },
        [](const TCentralRegulacao &c) { return c.cod_mun; },
        [](const TCentralRegulacao &c) { return NomeMunicipio(c.cod_mun); },
        [](const TCentralRegulacao &c) { return UfMunicipio(c.cod_mun); }});
    // The unit column skips the first six characters of the central's identifier and shows the
    // next seven: "1234567654321" shows "7654321". The description and municipality of the base
    // are not in the record and come from the cached lookups.
    DefineTipoArvore<TSamu>(vstSamu, {
        [](const TSamu &s) { return s.unidade_id_central.mid(6, 7); },
        [](const TSamu &s) { return DescricaoBase(s); },
        [](const TSamu &s) { return MunicipioBase(s); },
        [](const TSamu &s) { return NomeMunicipio(MunicipioBase(s)); },
        [](const TSamu &s) { return UfMunicipio(MunicipioBase(s)); },
        [](const TSamu &s) { return s.co_placa; },
        [](const TSamu &s) { return s.nu_chassi; },
        [](const TSamu &s) { return s.co_prefixo_aeronave; },
        [](const TSamu &s) { return Embarcacao(s.nu_embarca_marinha); },
        [](const TSamu &s) { return s.data_ativ; },
        [](const TSamu &s) { return s.data_desativ; },
        [](const TSamu &s) { return MotivoDesativacaoSamu(s.co_desativ); }});
}

// ---- Entries ------------------------------------------------------------------

void TfrmModBasico::MontaEntradaPontoTelessaude(TMontadorPagina &m)
{
    edtVOLK_PontoTelessaude = m.Edit("edtVOLK_PontoTelessaude", QStringLiteral("VOLK"));
    btnPesqPontoTelessaude = m.Botao("btnPesqPontoTelessaude", QStringLiteral("Pesquisar"));
    edtNomeFanta_PontoTelessaude = m.Edit("edtNomeFanta_PontoTelessaude", QStringLiteral("Nome Fantasia"));
    edtCodMun_PontoTelessaude = m.Edit("edtCodMun_PontoTelessaude", QStringLiteral("Município"));
    edtNomeMun_PontoTelessaude = m.Edit("edtNomeMun_PontoTelessaude", QStringLiteral("Nome do Município"));
    edtUF_PontoTelessaude = m.Edit("edtUF_PontoTelessaude", QStringLiteral("UF"));
    // Only the point's lookup fills them.
    for (QLineEdit *e : {edtVOLK_PontoTelessaude, edtNomeFanta_PontoTelessaude, edtCodMun_PontoTelessaude,
                         edtNomeMun_PontoTelessaude, edtUF_PontoTelessaude})
        e->setReadOnly(true);
    // The same number is passed to PreparaConsulta and PegaSelecao in btnPesqPontoTelessaudeClick;
    // the three uses have to stay equal.
    DefineTagControle(btnPesqPontoTelessaude, 1001540);
}

void TfrmModBasico::MontaEntradaOrgParceira(TMontadorPagina &m)
{
    edtNome_OrgParc = m.Edit("edtNome_OrgParc", QStringLiteral("Nome da Organização Parceira"));
    edtVOLK_OrgParc = m.Edit("edtVOLK_OrgParc", QStringLiteral("VOLK"));
    edtLogradouro_OrgParc = m.Edit("edtLogradouro_OrgParc", QStringLiteral("Logradouro"));
    edtNumero_OrgParc = m.Edit("edtNumero_OrgParc", QStringLiteral("Número"));
    edtComplemento_OrgParc = m.Edit("edtComplemento_OrgParc", QStringLiteral("Complemento"));
    edtBairro_OrgParc = m.Edit("edtBairro_OrgParc", QStringLiteral("Bairro"));
    edtDDDTel_OrgParc = m.Edit("edtDDDTel_OrgParc", QStringLiteral("DDD"));
    edtTelefone_OrgParc = m.Edit("edtTelefone_OrgParc", QStringLiteral("Telefone"));
    edtDDDFax_OrgParc = m.Edit("edtDDDFax_OrgParc", QStringLiteral("DDD"));
    edtFax_OrgParc = m.Edit("edtFax_OrgParc", QStringLiteral("Fax"));
    edtEmail_OrgParc = m.Edit("edtEmail_OrgParc", QStringLiteral("E-mail"));
    edtNo_URL_OrgParc = m.Edit("edtNo_URL_OrgParc", QStringLiteral("URL"));
    // The table also holds the CNPJ, municipality and CEP edits, which are not created in this
    // method. They must already exist when it runs, because the loop below uses each pointer
    // without a test.
    const struct {
        QLineEdit *e;
        int tamanho;
    } limites[] = {{edtNome_OrgParc, 60},      {edtCNPJ_OrgParc, 14},  {edtVOLK_OrgParc, 40},
                   {edtLogradouro_OrgParc, 50}, {edtNumero_OrgParc, 10}, {edtComplemento_OrgParc, 20},
                   {edtBairro_OrgParc, 40},    {edtCod_Mun_OrgParc, 6}, {edtCep_OrgParc, 8},
                   {edtDDDTel_OrgParc, 3},     {edtTelefone_OrgParc, 8}, {edtDDDFax_OrgParc, 3},
                   {edtFax_OrgParc, 8},        {edtEmail_OrgParc, 60}, {edtNo_URL_OrgParc, 60}};
    for (const auto &l : limites)
        l.e->setMaxLength(l.tamanho);
    // The e-mail and the URL are left out on purpose of this list, so they keep the case in which
    // they are typed.
    for (QLineEdit *e : {edtNome_OrgParc, edtVOLK_OrgParc, edtLogradouro_OrgParc, edtNumero_OrgParc,
                         edtComplemento_OrgParc, edtBairro_OrgParc})
        DefineMaiusculas(e);
    // Name and state follow from the municipality code and are not typed. IncluiOrgParceira stores
    // the code alone, and the alteration looks both up again.
    edtNome_Mun_OrgParc->setReadOnly(true);
    edtUF_OrgParc->setReadOnly(true);
}

// ---- Partner organisations ----------------------------------------------------

bool TfrmModBasico::ExisteSeqOrgParceira(int sequencia) const
{
    // The comparison is made on text, in the plain decimal form that IncluiOrgParceira stores: 7
    // matches "7" but would not match "07".
    const QString s = QString::number(sequencia);
    for (const TOrganizacaoParceira &o : RegistrosArvore<TOrganizacaoParceira>(vstOrganizacaoParceira))
        if (o.cod_OrgParceira == s)
            return true;
    return false;
}

bool TfrmModBasico::ItemUnicoOrgParceira(const TOrganizacaoParceira &registro, bool Altera) const
{
    // The key handed over for the comparison is the organisation's name, not its CNPJ or its
    // sequence.
    return ItemUnico(vstOrganizacaoParceira, registro, Altera, [](const TOrganizacaoParceira &o) { return o.nome; });
}

bool TfrmModBasico::AdicionaNoOrgParceira(const TOrganizacaoParceira &registro, bool Altera)
{
    return AdicionaNo(vstOrganizacaoParceira, registro, Altera);
}

void TfrmModBasico::LimpaCamposOrgParceira()
{
    // The alteration state is ended before the fields are emptied, so blank fields are not left
    // tied to a row that was being altered.
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    // The sequence belongs to the record last loaded for alteration; it is dropped together with
    // the fields that showed it.
    FSeqOrgParceira.clear();
    for (QLineEdit *e : {edtNome_OrgParc, edtCNPJ_OrgParc, edtVOLK_OrgParc, edtLogradouro_OrgParc, edtNumero_OrgParc,
                         edtComplemento_OrgParc, edtBairro_OrgParc, edtCod_Mun_OrgParc, edtNome_Mun_OrgParc,
                         edtUF_OrgParc, edtCep_OrgParc, edtDDDTel_OrgParc, edtTelefone_OrgParc, edtDDDFax_OrgParc,
                         edtFax_OrgParc, edtEmail_OrgParc, edtNo_URL_OrgParc})
        e->clear();
    cmbCd_Tp_Logr_OrgParc->setCurrentIndex(-1);
}

// Serves both inclusion and alteration: checks the fields, builds a whole new record from them,
// tests it for duplicates and hands it to the tree. Returns false at the first step that fails,
// with the fields still filled in so that the user can correct them.
bool TfrmModBasico::IncluiOrgParceira(bool Altera)
{
    // Returns the message of the first failed check, or an empty text when all pass. The order of
    // the checks is therefore the order in which the user is told of problems, one at a time.
    auto verifica = [this]() -> QString {
        const QString cnpj = edtCNPJ_OrgParc->text().trimmed();
        if (cnpj.isEmpty())
            return QStringLiteral("CNPJ não informado.");
        if (!ValidaCNPJ(cnpj))
            return QStringLiteral("CNPJ inválido.");
        const QString volk = edtVOLK_OrgParc->text().trimmed();
        // The VOLK is optional: an empty one passes, and only a filled one has to be valid.
        if (!volk.isEmpty() && !ValidaCodigoVolk(volk))
            return QStringLiteral("VOLK informado é inválido.");
        if (edtNome_OrgParc->text().trimmed().isEmpty())
            return QStringLiteral("Nome da Organização Parceira não informado.");
        const QString tipo = cmbCd_Tp_Logr_OrgParc->currentText();
        if (tipo.trimmed().isEmpty())
            return QStringLiteral("O Tipo de logradouro deve ser informado.");
        // Text can be present in the combo without being one of its items, so it must match an
        // item exactly. The record stores a code taken from the combo, not this text.
        if (cmbCd_Tp_Logr_OrgParc->findText(tipo, Qt::MatchExactly) < 0)
            return QStringLiteral("Tipo de logradouro inválido.");
        QString falha = VerificaLogradouroItem(edtLogradouro_OrgParc->text().trimmed(),
                                               edtNumero_OrgParc->text().trimmed(),
                                               edtBairro_OrgParc->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        const QString mun = edtCod_Mun_OrgParc->text().trimmed();
        if (mun.isEmpty())
            return QStringLiteral("Município não informado.");
        falha = VerificaMunicipioCepItem(mun, edtNome_Mun_OrgParc, edtCep_OrgParc->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        return VerificaTelefoneFaxItem(edtDDDTel_OrgParc->text().trimmed(), edtTelefone_OrgParc->text().trimmed(),
                                       edtDDDFax_OrgParc->text().trimmed(), edtFax_OrgParc->text().trimmed());
    };
    const QString falha = verifica();
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }

    // An alteration keeps the sequence that btnAlteraOrgParceiraClick loaded, so the record keeps
    // its identity. Only an inclusion asks for a new one.
    QString sequencia = FSeqOrgParceira;
    if (!Altera) {
        // The lambda tells the search which numbers are already taken in this tree, so the rows
        // now in the list decide the next sequence.
        const int seq = ProximaSequenciaLista<TOrganizacaoParceira>(
            vstOrganizacaoParceira, [this](int n) { return ExisteSeqOrgParceira(n); });
        sequencia = QString::number(seq);
    }
    TOrganizacaoParceira o;
    o.cod_OrgParceira = sequencia;
    o.nome = edtNome_OrgParc->text();
    o.cnpj = edtCNPJ_OrgParc->text();
    o.volk = edtVOLK_OrgParc->text();
    o.cd_tp_logr = CodigoCombo(cmbCd_Tp_Logr_OrgParc);
    o.logradouro = edtLogradouro_OrgParc->text();
    o.numero = edtNumero_OrgParc->text();
    o.complemento = edtComplemento_OrgParc->text();
    o.bairro = edtBairro_OrgParc->text();
    o.cod_mun = edtCod_Mun_OrgParc->text();
    o.cod_cep = edtCep_OrgParc->text();
    o.ddd_tel = edtDDDTel_OrgParc->text();
    o.telefone = edtTelefone_OrgParc->text();
    o.ddd_fax = edtDDDFax_OrgParc->text();
    o.fax = edtFax_OrgParc->text();
    o.e_mail = edtEmail_OrgParc->text();
    o.no_url = edtNo_URL_OrgParc->text();
    o.usuario = FUsuario;
    // Set on both paths, so a new record and an altered one alike count as changed.
    o.Inalterado = false;
    // Tested before the tree is touched: a duplicate ends here with the list as it was.
    if (!ItemUnicoOrgParceira(o, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoOrgParceira(o, Altera))
        return false;
    // Reached only once the tree has taken the record, so a refused attempt does not mark the list
    // as altered. The fields are emptied last, after everything has been read from them.
    MarcaListaAlterada(vstOrganizacaoParceira);
    LimpaCamposOrgParceira();
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiOrgParceiraClick()
{
    // Ends an alteration in progress before including, so that the fields are saved as a new
    // record with its own sequence.
    InterrompeAlteracao();
    IncluiOrgParceira(false);
}

void TfrmModBasico::btnAlteraOrgParceiraClick()
{
    // The first callback copies the chosen record to the fields; the second saves them and passes
    // on whether this is an alteration. A field added to the record must be added both here and in
    // IncluiOrgParceira, because the save builds the record from nothing and would otherwise lose
    // the value.
    AlteraItemLista<TOrganizacaoParceira>(
        *this, vstOrganizacaoParceira, 1001530,
        [this](const TOrganizacaoParceira &o) {
            // IncluiOrgParceira reads this when altering; without it the record would be saved
            // with an empty or an older sequence.
            FSeqOrgParceira = o.cod_OrgParceira;
            edtNome_OrgParc->setText(o.nome);
            edtCNPJ_OrgParc->setText(o.cnpj);
            edtVOLK_OrgParc->setText(o.volk);
            // The previous choice is cleared first, then the item is selected by the position of
            // its code, so the code list and the items must run in the same order: the third code
            // selects index 2. A code that is not found gives -1 and leaves the combo without a
            // choice or text.
            cmbCd_Tp_Logr_OrgParc->setCurrentIndex(-1);
            const int i = CodigosCombo(cmbCd_Tp_Logr_OrgParc).indexOf(o.cd_tp_logr);
            if (i >= 0 && i < cmbCd_Tp_Logr_OrgParc->count())
                cmbCd_Tp_Logr_OrgParc->setCurrentIndex(i);
            else
                cmbCd_Tp_Logr_OrgParc->setEditText(QString());
            edtLogradouro_OrgParc->setText(o.logradouro);
            edtNumero_OrgParc->setText(o.numero);
            edtComplemento_OrgParc->setText(o.complemento);
            edtBairro_OrgParc->setText(o.bairro);
            edtCod_Mun_OrgParc->setText(o.cod_mun);
            // Both start empty, so without a data module the two fields are blanked rather than
            // left with the values of another organisation.
            QString nome, uf;
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(o.cod_mun, nome);
                dmConsultas->BuscaUfMunicipio(o.cod_mun, uf);
            }
            edtNome_Mun_OrgParc->setText(nome);
            edtUF_OrgParc->setText(uf);
            edtCep_OrgParc->setText(o.cod_cep);
            edtDDDTel_OrgParc->setText(o.ddd_tel);
            edtTelefone_OrgParc->setText(o.telefone);
            edtDDDFax_OrgParc->setText(o.ddd_fax);
            edtFax_OrgParc->setText(o.fax);
            edtEmail_OrgParc->setText(o.e_mail);
            edtNo_URL_OrgParc->setText(o.no_url);
        },
        [this](bool altera) { IncluiOrgParceira(altera); });
}

void TfrmModBasico::btnExcluiOrgParceiraClick()
{
    // Works on the rows marked in the tree, not on the record shown in the fields.
    ExcluiItensMarcados(vstOrganizacaoParceira);
}

void TfrmModBasico::edtVOLK_OrgParcExit()
{
    // Runs when the user leaves the VOLK field and offers the name of an establishment that
    // already has this VOLK. It is a convenience only: validity is checked later, in
    // IncluiOrgParceira.
    const QString volk = edtVOLK_OrgParc->text().trimmed();
    if (volk.isEmpty() || !dmConsultas)
        return;
    QStringList nomes;
    dmConsultas->ListaEstabelecimentosDuplicados(2, volk, nomes, FChaveAtual);
    if (nomes.isEmpty())
        return;
    // Several establishments may come back, but only the first is offered. The list is known not
    // to be empty here, which constFirst requires.
    const QString nome = nomes.constFirst();
    // Only the answer 1 replaces the name, and it replaces whatever was typed there. The focus
    // then goes to the name field whatever the answer, so the user can check or complete it.
    if (MensagemPadrao(4, QStringLiteral("Esse VOLK pertence ao estabelecimento : ") + nome +
                              QStringLiteral(". Deseja incluir o nome fantasia no campo \"Nome da Organização "
                                             "Parceira\" ?")) == 1)
        edtNome_OrgParc->setText(nome);
    DefineFoco(edtNome_OrgParc);
}

// ---- Telehealth points --------------------------------------------------------

bool TfrmModBasico::ItemUnicoPontoTelessaude(const TPontoTelessaude &registro) const
{
    // Points are compared by VOLK. The alteration flag is fixed at false because a point is only
    // included or deleted here; to change one, the user deletes it and includes it again.
    return ItemUnico(vstPontoTelessaude, registro, false, [](const TPontoTelessaude &p) { return p.volk; });
}

bool TfrmModBasico::AdicionaNoPontoTelessaude(const TPontoTelessaude &registro, bool Altera)
{
    return AdicionaNo(vstPontoTelessaude, registro, Altera);
}

bool TfrmModBasico::IncluiPontoTelessaude()
{
    // The field is read-only and filled by the lookup, so an empty one means that no point has
    // been chosen.
    const QString volk = edtVOLK_PontoTelessaude->text().trimmed();
    if (volk.isEmpty()) {
        Atencao(QStringLiteral("Ponto de Telessaúde não informado."));
        return false;
    }
    // An establishment cannot be its own telehealth point, so the chosen VOLK is compared with the
    // one in the establishment's own field, both trimmed.
    if (volk == edtNoVolk->text().trimmed()) {
        Atencao(QStringLiteral("O próprio estabelecimento não pode ser incluído como Ponto de Telessaúde."));
        return false;
    }
    // Only VOLK, trade name and municipality code go into the record, along with the user. The
    // municipality's name and state are on the page for the user to read and are not stored.
    TPontoTelessaude p;
    p.volk = edtVOLK_PontoTelessaude->text();
    p.nome_fanta = edtNomeFanta_PontoTelessaude->text();
    p.cod_mun = edtCodMun_PontoTelessaude->text();
    p.usuario = FUsuario;
    if (!ItemUnicoPontoTelessaude(p)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoPontoTelessaude(p, false))
        return false;
    // As with the organisations, the list is marked and the fields are emptied only after the tree
    // has accepted the point.
    MarcaListaAlterada(vstPontoTelessaude);
    for (QLineEdit *e : {edtVOLK_PontoTelessaude, edtNomeFanta_PontoTelessaude, edtCodMun_PontoTelessaude,
                         edtNomeMun_PontoTelessaude, edtUF_PontoTelessaude})
        e->clear();
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiPontoTelessaudeClick()
{
    // Ends any alteration still open in an item list before the point is added.
    InterrompeAlteracao();
    IncluiPontoTelessaude();
}

void TfrmModBasico::btnExcluiPontoTelessaudeClick()
{
    ExcluiItensMarcados(vstPontoTelessaude);
}

void TfrmModBasico::btnPesqPontoTelessaudeClick()
{
    // The earlier choice is cleared before the dialog opens. If the user cancels, the VOLK stays
    // empty and IncluiPontoTelessaude refuses to include, so an old choice cannot be added by
    // mistake.
    for (QLineEdit *e : {edtVOLK_PontoTelessaude, edtNomeFanta_PontoTelessaude, edtCodMun_PontoTelessaude,
                         edtNomeMun_PontoTelessaude})
        e->clear();
    if (!frmDlgSelVar)
        return;
    // The wait cursor covers only the preparation of the query. It has to be restored before exec,
    // since an override cursor applies to the whole application and would stay over the dialog
    // while the user chooses.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmDlgSelVar->PreparaConsulta(1001540);
    QApplication::restoreOverrideCursor();
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString cod, nome;
    // The selection is read only after the dialog is accepted. Code and name come from calls of
    // their own, and info1 of this structure carries the municipality code for this query.
    TInfoRl info;
    frmDlgSelVar->CodigoSelecionado(cod);
    frmDlgSelVar->NomeSelecionado(nome);
    frmDlgSelVar->PegaSelecao(1001540, info);
    // The dialog can be accepted without a code; the fields then stay as they were cleared above.
    if (cod.isEmpty())
        return;
    edtVOLK_PontoTelessaude->setText(cod);
    edtNomeFanta_PontoTelessaude->setText(nome.trimmed());
    edtCodMun_PontoTelessaude->setText(info.info1);
    // The dialog gives only the municipality code, so name and state are looked up from it.
    // Without a data module both are shown empty, while the code is still filled in and the point
    // can be included.
    QString nomeMun, uf;
    if (dmConsultas) {
        dmConsultas->BuscaNomeMunicipio(info.info1, nomeMun);
        dmConsultas->BuscaUfMunicipio(info.info1, uf);
    }
    edtNomeMun_PontoTelessaude->setText(nomeMun);
    edtUF_PontoTelessaude->setText(uf);
}
