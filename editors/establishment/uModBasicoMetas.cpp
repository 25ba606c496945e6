// Management contracts and goals, the non-network incentives, and the unit
// sub-type with what a change of type or sub-type does to the rest of the
// editor.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uModBasicoListas.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeView>

namespace {

// Takes goals and incentives from the entry area into their trees and keeps the unit sub-type in
// step with its combo. For the first two, an include routine checks the entry, builds a record,
// tests its key against the tree, adds the node, marks the list as changed and clears the entry.
// The alter click loads a checked record back and, once confirmed, runs the same routine with the
// flag set. The sub-type is filed straight from its combo, the old record going out before the new
// one is added.
QStringList ChaveGestaoMetas(const TGestaoMetas &r)
{
    return {r.co_gestao};
}

// The incentive code alone is the key. Period and portaria do not count, so one code entered for
// 01/2020 and again for 01/2021 gives the same key twice.
QStringList ChaveIncentivo(const TIncentivos &r)
{
    return {r.co_integrawux};
}

QStringList ChaveSubTipo(const TSubTipoUnidade &r)
{
    return {r.cd_subtipo};
}

QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// An empty competence edit reads "/": the final one is then open.
void AbreCompetenciaFinal(QLineEdit *final_)
{
    // Trimming lets a blank edit with spaces around the slash count as empty too. A half-filled
    // text such as "12/" is left as it is for ValidaCompetencias to judge.
    if (final_->text().trimmed() == QLatin1String("/"))
        final_->setText(QStringLiteral("99/9999"));
}

} // namespace

// ---------------------------------------------------------------------------
// Goals

void TfrmModBasico::IncluiGestaoMetas(bool Altera)
{
    QString falha;
    if (edtGestaoMetas->text().isEmpty()) {
        falha = QStringLiteral(" Contrato de Gestão / Metas não informado.");
    } else if (FCodGestaoMetas == QLatin1String("7001") && dmConsultas &&
               dmConsultas->CompetenciaVigente(EdtCmptFinalGestaoMetas->text()) &&
               CodigoCombo(cmbAtivEnsino).trimmed() != QLatin1String("05")) {
        // Only goal 7001 has this rule, and only while its final competence is current and the
        // teaching activity chosen is not "05". Without dmConsultas the rule is not applied.
        falha = QStringLiteral(" Para cadastrar esse Contrato de Gestão / Meta, o estabelecimento deve possuir a "
                               "Atividade de Ensino e Pesquisa : \"05-Hospital de Ensino\".");
    }
    // Whatever happened before, an empty final competence is the open one.
    AbreCompetenciaFinal(EdtCmptFinalGestaoMetas);
    // Each further check runs only while falha is empty, so the user gets one warning, for the
    // first failure. The final competence is opened before this point because the validation must
    // see "99/9999" and not a bare "/".
    if (falha.isEmpty())
        falha = ValidaCompetencias(EdtCmptInicialGestaoMetas->text().trimmed(),
                                   EdtCmptFinalGestaoMetas->text().trimmed());
    if (falha.isEmpty() && edtPortariaGestaoMetas->text().trimmed().isEmpty())
        falha = QStringLiteral("Portaria não informada.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return;
    }
    TGestaoMetas r;
    r.unidade_id = FChaveAtual;
    // The code comes from FCodGestaoMetas, not from the edit, which shows only the description.
    // Whatever fills the edit must set both together.
    r.co_gestao = FCodGestaoMetas;
    r.ds_gestao = edtGestaoMetas->text();
    r.tp_gestao = QStringLiteral("2");
    r.cmpt_inicial = EdtCmptInicialGestaoMetas->text();
    r.cmpt_final = EdtCmptFinalGestaoMetas->text();
    r.nu_portaria = edtPortariaGestaoMetas->text().trimmed();
    r.dt_lancamento = Hoje();
    // Copied rather than asked for again, so both dates agree even if midnight passes in between.
    // An alteration builds a new record as well, so it takes today's date and the current user.
    r.data_atu = r.dt_lancamento;
    r.usuario = FUsuario;
    if (!ItemUnicoGestaoMetas(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return;
    }
    AdicionaNoGestaoMetas(r, Altera);
    MarcaListaAlterada(vstGestaoMetas);
    // Reached only after the node is in the tree. The earlier returns skip it, so a refused entry
    // keeps its texts and, when altering, its alter mode.
    LimpaCamposItens();
}

bool TfrmModBasico::ItemUnicoGestaoMetas(const TGestaoMetas &Registro, bool Altera)
{
    return ItemUnico(vstGestaoMetas, Registro, Altera, ChaveGestaoMetas);
}

void TfrmModBasico::AdicionaNoGestaoMetas(const TGestaoMetas &Registro, bool Altera)
{
    // The goals keep their establishment key, as the load gives them.
    AdicionaNo(vstGestaoMetas, Registro, Altera, true);
}

void TfrmModBasico::btnIncluiGestaoMetasClick()
{
    // Runs before the include because Incluir files a new item: with the flag false, a record
    // taken up earlier through Alterar is not replaced.
    InterrompeAlteracao();
    IncluiGestaoMetas(false);
}

void TfrmModBasico::btnAlteraGestaoMetasClick()
{
    // The first click fills the entry through the first lambda. The next one, in alter mode, asks
    // for confirmation and calls the second lambda with true.
    AlteraItemLista<TGestaoMetas>(
        *this, vstGestaoMetas, 1003007,
        [this](const TGestaoMetas &r) {
            // Restored along with the description, since IncluiGestaoMetas writes this code into
            // the record. Leaving it out would file the altered goal under whatever code was
            // chosen last.
            FCodGestaoMetas = r.co_gestao;
            edtGestaoMetas->setText(r.ds_gestao);
            EdtCmptInicialGestaoMetas->setText(r.cmpt_inicial);
            EdtCmptFinalGestaoMetas->setText(r.cmpt_final);
            edtPortariaGestaoMetas->setText(r.nu_portaria);
        },
        [this](bool altera) { IncluiGestaoMetas(altera); });
}

void TfrmModBasico::btnExcluiGestaoMetasClick()
{
    ExcluiItensMarcados(vstGestaoMetas);
}

// ---------------------------------------------------------------------------
// Non-network incentives

void TfrmModBasico::IncluiIncentivo(bool Altera)
{
    QString falha;
    if (edtIncentivos->text().isEmpty())
        falha = QStringLiteral("Incentivo não informado.");
    // Runs even when the incentive is missing, so after that warning the edit already shows
    // "99/9999".
    AbreCompetenciaFinal(edtCmptFinIncentivos);
    if (falha.isEmpty())
        falha = ValidaCompetencias(edtCmptIniIncentivos->text().trimmed(), edtCmptFinIncentivos->text().trimmed());
    if (falha.isEmpty() && edtPortariaIncentivos->text().trimmed().isEmpty())
        falha = QStringLiteral("Portaria não informada.");
    // This incentive ended in 11/2013: what is listed may still be changed.
    if (falha.isEmpty() && !Altera && FCodIncentivo == QLatin1String("8106"))
        falha = QStringLiteral("O Incentivo \"8106-SAUDE DO TRABALHADOR\" foi encerrado na competência 11/2013, não "
                               "pode ser mais incluído.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return;
    }
    TIncentivos r;
    r.unidade_id = FChaveAtual;
    r.co_integrawux = FCodIncentivo;
    r.ds_IntegraWux = edtIncentivos->text();
    r.tp_IntegraWux = QStringLiteral("2");
    r.cmpt_inicial = edtCmptIniIncentivos->text();
    r.cmpt_final = edtCmptFinIncentivos->text();
    r.nu_portaria = edtPortariaIncentivos->text().trimmed();
    // Not read from the entry: a record filed here carries "0", also when it replaces a loaded
    // one.
    r.nu_leitos = QStringLiteral("0");
    r.dt_lancamento = Hoje();
    r.data_atu = r.dt_lancamento;
    r.usuario = FUsuario;
    if (!ItemUnicoIncentivo(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return;
    }
    AdicionaNoIncentivo(r, Altera);
    MarcaListaAlterada(vstIncentivos_NaoRedes);
    LimpaCamposItens();
}

bool TfrmModBasico::ItemUnicoIncentivo(const TIncentivos &Registro, bool Altera)
{
    return ItemUnico(vstIncentivos_NaoRedes, Registro, Altera, ChaveIncentivo);
}

void TfrmModBasico::AdicionaNoIncentivo(const TIncentivos &Registro, bool Altera)
{
    AdicionaNo(vstIncentivos_NaoRedes, Registro, Altera, true);
}

void TfrmModBasico::btnIncluiIncentivosClick()
{
    InterrompeAlteracao();
    IncluiIncentivo(false);
}

void TfrmModBasico::btnAlteraIncentivosClick()
{
    AlteraItemLista<TIncentivos>(
        *this, vstIncentivos_NaoRedes, 1003011,
        [this](const TIncentivos &r) {
            // The closing check for 8106 and the duplicate test both work on this code, so it has
            // to come back with the description.
            FCodIncentivo = r.co_integrawux;
            edtIncentivos->setText(r.ds_IntegraWux);
            edtCmptIniIncentivos->setText(r.cmpt_inicial);
            edtCmptFinIncentivos->setText(r.cmpt_final);
            edtPortariaIncentivos->setText(r.nu_portaria);
        },
        [this](bool altera) { IncluiIncentivo(altera); });
}

void TfrmModBasico::btnExcluiIncentivosClick()
{
    ExcluiItensMarcados(vstIncentivos_NaoRedes);
}

// ---------------------------------------------------------------------------
// The unit sub-type

void TfrmModBasico::cmbTpUnidadeChange()
{
    // Items, typed text and the code list are emptied together. A code list left behind would no
    // longer match the items that CarregaSubTipos puts in next.
    cmbSubTipoUnidade->clear();
    cmbSubTipoUnidade->setEditText(QString());
    DefineCodigosCombo(cmbSubTipoUnidade, {});
    pnlSaudeIndigena->setVisible(false);
    // The stored sub-type belongs to the old type: removed without a question.
    ExcluiItensMarcados(vstSubTipoUnidade);
    CarregaSubTipos();
    AtualizaPaginasTelessaude();
    MostraTituloResponsavel();
    AtualizaPaginaCentralRegulacao();
    AtualizaPaginaSamu();
}

void TfrmModBasico::cmbSubTipoUnidadeChange()
{
    // These codes and texts went with the previous sub-type. They are cleared before
    // IncluiSubTipo, which ends by refreshing the indigenous mapping.
    FCodAldeia.clear();
    FCodPoloBase.clear();
    edtAldeia->clear();
    edtPoloBase->clear();
    edtDsei->clear();
    IncluiSubTipo(false);
}

void TfrmModBasico::IncluiSubTipo(bool Altera)
{
    // The old record goes first, so it is out of the way when the new one is tested and added. An
    // empty choice stops after this removal and files nothing.
    ExcluiItensMarcados(vstSubTipoUnidade);
    FSubTipoUnidade.clear();
    const QString texto = cmbSubTipoUnidade->currentText();
    // A typed text that matches no item exactly gives -1 and counts as no choice, which leaves
    // FSubTipoUnidade empty.
    const int pos = cmbSubTipoUnidade->findText(texto, Qt::MatchExactly);
    if (pos >= 0 && !texto.isEmpty())
        FSubTipoUnidade = CodigoCombo(cmbSubTipoUnidade);
    if (!FSubTipoUnidade.isEmpty()) {
        TSubTipoUnidade r;
        r.unidade_id = FChaveAtual;
        r.tp_unid_id = FTipoUnidade;
        r.cd_subtipo = FSubTipoUnidade;
        // The item reads code, "-", description.
        const int traco = texto.indexOf(u'-');
        // Cuts at the first hyphen only: "003-PRONTO-SOCORRO" gives "PRONTO-SOCORRO". A text
        // without a hyphen gives an empty description.
        r.ds_subtipo = traco < 0 ? QString() : texto.mid(traco + 1);
        r.data_atu = Hoje();
        r.usuario = FUsuario;
        if (ItemUnicoSubTipo(r, Altera)) {
            AdicionaNoSubTipo(r, Altera);
            // Rewriting the text would make the combo emit its change signals, which could lead
            // back into this routine. The block ends with this scope.
            const QSignalBlocker b(cmbSubTipoUnidade);
            cmbSubTipoUnidade->setEditText(r.cd_subtipo + u'-' + r.ds_subtipo);
        }
        // Stands outside the uniqueness test, so a chosen sub-type marks the list even when no
        // node was added.
        MarcaListaAlterada(vstSubTipoUnidade);
        LimpaCamposItens();
    }
    // Refreshed for an empty choice too, after FSubTipoUnidade has its new value, so nothing keeps
    // showing the state of the previous sub-type.
    MostraMapeamentoIndigena();
    AtualizaPaginasTelessaude();
    AtualizaPaginaCentralRegulacao();
    AtualizaPaginaSamu();
}

bool TfrmModBasico::ItemUnicoSubTipo(const TSubTipoUnidade &Registro, bool Altera)
{
    return ItemUnico(vstSubTipoUnidade, Registro, Altera, ChaveSubTipo);
}

void TfrmModBasico::AdicionaNoSubTipo(const TSubTipoUnidade &Registro, bool Altera)
{
    AdicionaNo(vstSubTipoUnidade, Registro, Altera, true);
}
