// The contracts and programme adhesions of the establishment, and the
// competence checks that every list with a validity period shares.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uModBasicoListas.h"
#include "uModBasicoMontagem.h"
#include "uValidacao.h"

#include <QDate>
#include <QLineEdit>

namespace {

// "MM/YYYY" names a month of the calendar.
bool CompetenciaEhData(const QString &competencia)
{
    // Putting day 01 in front turns the month into a full date that Qt can parse strictly:
    // "02/2024" becomes 01/02/2024 and passes, while "13/2024" gives no date. The open mark
    // "99/9999" fails here as well, so callers must test for it first.
    return QDate::fromString(QStringLiteral("01/") + competencia, QStringLiteral("dd/MM/yyyy")).isValid();
}

// Yields an invalid date for text that names no month, so call it only on values that
// CompetenciaEhData has accepted.
QDate PrimeiroDia(const QString &competencia)
{
    return QDate::fromString(QStringLiteral("01/") + competencia, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Returns the message of the first rule broken, or an empty string when the pair is acceptable.
// Callers pass trimmed text, since exactly seven characters are required. Each check relies on the
// earlier ones: the years are cut out and the months compared only once both texts are known to be
// well formed.
QString TfrmModBasico::ValidaCompetencias(const QString &inicial, const QString &final_) const
{
    const QString aberta = QStringLiteral("99/9999");
    if (inicial.isEmpty())
        return QStringLiteral("Competência inicial não informada.");
    if (inicial.size() != 7 || !CompetenciaEhData(inicial))
        return QStringLiteral("Competência inicial inválida. Formato: MM/AAAA.");
    if (final_.isEmpty())
        return QStringLiteral("Competência final não informada.");
    if (final_.size() != 7 || (final_ != aberta && !CompetenciaEhData(final_)))
        return QStringLiteral("Competência final inválida. Formato: MM/AAAA.");
    const int anoInicial = inicial.mid(3, 4).toInt();
    // The start may lie at most in the next calendar year: during 2024, "12/2025" is accepted and
    // "01/2026" refused.
    if (anoInicial < 1980 || anoInicial > QDate::currentDate().year() + 1)
        return QStringLiteral("Ano da Competência Inicial inválido.");
    const int anoFinal = final_.mid(3, 4).toInt();
    // The open mark reads as year 9999, so it has to be exempted from the upper limit.
    if (anoFinal < 1980 || (final_ != aberta && anoFinal >= 3000))
        return QStringLiteral("Ano da Competência Final inválido.");
    // Compared as dates because the text starts with the month: "12/2023" would sort after
    // "01/2024". Equal months pass, giving a validity of a single month.
    if (final_ != aberta && PrimeiroDia(inicial) > PrimeiroDia(final_))
        return QStringLiteral("Competência final menor do que a inicial.");
    return QString();
}

// ---- Entries ------------------------------------------------------------------

void TfrmModBasico::MontaEntradaContrato(TMontadorPagina &m)
{
    // Read-only because IncluiContrato composes the name from the sequence number.
    edtNm_Referencia = m.Edit("edtNm_Referencia", QStringLiteral("Identificação do Contrato"));
    edtNm_Referencia->setReadOnly(true);
    // The order of the options is part of the data: IncluiContrato stores the index chosen, so
    // moving an option would change the meaning of contracts already recorded. The same holds for
    // the management options below.
    rdgTipo_Contrato = m.Radio("rdgTipo_Contrato", QStringLiteral("Tipo"),
                               {QStringLiteral("&Convênio"), QStringLiteral("C&ontrato"), QStringLiteral("&TCEP")}, 3);
    rdgGestao_Contrato = m.Radio("rdgGestao_Contrato", QStringLiteral("Gestão"),
                                 {QStringLiteral("&Município"), QStringLiteral("&Estado")}, 2);
    edtVigencia_Inicial = m.Edit("edtVigencia_Inicial", QStringLiteral("Vigência Inicial"));
    edtVigencia_Final = m.Edit("edtVigencia_Final", QStringLiteral("Vigência Final"));
    for (QLineEdit *e : {edtVigencia_Inicial, edtVigencia_Final})
        DefineMascara(e, QStringLiteral("!99/99/9999;1;_"));
    // This field is not created here, so it must already exist when this method runs.
    edtNu_Doc_Portaria->setMaxLength(10);
    DefineMaiusculas(edtNu_Doc_Portaria);
}

void TfrmModBasico::MontaEntradaAdesao(TMontadorPagina &m)
{
    edtCmptFinAdesao = m.Edit("edtCmptFinAdesao", QStringLiteral("Competência Final"));
    // Only the final competence is created here; the other adhesion fields used below must exist
    // beforehand.
    for (QLineEdit *e : {edtCmptIniAdesao, edtCmptFinAdesao})
        DefineMascara(e, QStringLiteral("99/9999;1;_"));
    // Local adhesions are open-ended: the final competence is not entered.
    edtCmptFinAdesao->setEnabled(false);
    edtAdesao->setReadOnly(true);
    edtPortariaAdesao->setMaxLength(50);
    DefineMaiusculas(edtPortariaAdesao);
}

// ---- Contracts ----------------------------------------------------------------

bool TfrmModBasico::ExisteSeqContrato(int sequencia) const
{
    // Records keep the sequence as text, so the number is converted once before the search.
    // IncluiContrato uses this test while looking for a number for a new contract.
    const QString s = QString::number(sequencia);
    for (const TContrato &c : RegistrosArvore<TContrato>(vstContratos))
        if (c.seq_contrato == s)
            return true;
    return false;
}

bool TfrmModBasico::ItemUnicoContrato(const TContrato &registro, bool Altera) const
{
    return ItemUnico(vstContratos, registro, Altera, [](const TContrato &c) { return c.nm_referencia; });
}

bool TfrmModBasico::AdicionaNoContrato(const TContrato &registro, bool Altera)
{
    return AdicionaNo(vstContratos, registro, Altera);
}

// Also forgets the sequence of the contract last loaded. Index -1 leaves both radio groups without
// a choice, which IncluiContrato refuses until the user picks one.
void TfrmModBasico::LimpaCamposContrato()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    FSeqContrato.clear();
    rdgTipo_Contrato->DefineItemIndex(-1);
    rdgGestao_Contrato->DefineItemIndex(-1);
    for (QLineEdit *e : {edtNm_Referencia, edtNu_Doc_Portaria, edtVigencia_Inicial, edtVigencia_Final})
        e->clear();
}

// Checks the form, builds the record and puts it in the list. With Altera the sequence and name
// come from what btnAlteraContratoClick loaded; otherwise new ones are made. The form is cleared
// only on success, so a refused entry can be corrected.
bool TfrmModBasico::IncluiContrato(bool Altera)
{
    const QString inicial = edtVigencia_Inicial->text();
    const QString final_ = edtVigencia_Final->text();
    QString falha;
    // Only the first failure is reported. Each date is tested for being empty before being tested
    // for validity, so that the user gets the more exact message.
    if (rdgTipo_Contrato->ItemIndex() < 0)
        falha = QStringLiteral("Tipo de Contrato não informado.");
    else if (rdgGestao_Contrato->ItemIndex() < 0)
        falha = QStringLiteral("Gestão do Contrato não informada.");
    else if (edtNu_Doc_Portaria->text().trimmed().isEmpty())
        falha = QStringLiteral("Documento não informado.");
    else if (DataVazia(inicial))
        falha = QStringLiteral("Data de Vigência inicial não informada.");
    else if (!DataValida(inicial))
        falha = QStringLiteral("Data de Vigência inicial inválida.");
    else if (DataVazia(final_))
        falha = QStringLiteral("Data de Vigência final não informada.");
    else if (!DataValida(final_))
        falha = QStringLiteral("Data de Vigência final inválida.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    const QDate ini = QDate::fromString(inicial.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(final_.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!ini.isValid() || !fim.isValid())
        return false;
    // Equal dates are accepted, so a contract may last a single day.
    if (ini > fim) {
        Atencao(QStringLiteral("Data de Vigência final não pode ser menor que a Data de Vigência inicial."));
        return false;
    }

    QString sequencia = FSeqContrato;
    // A new contract with sequence 4 is named "Contrato 4". The name must be set before the record
    // is filled, because it is read back from the field.
    if (!Altera) {
        const int seq = ProximaSequenciaLista<TContrato>(vstContratos, [this](int n) { return ExisteSeqContrato(n); });
        sequencia = QString::number(seq);
        edtNm_Referencia->setText(QStringLiteral("Contrato ") + sequencia);
    }
    TContrato c;
    c.seq_contrato = sequencia;
    c.nm_referencia = edtNm_Referencia->text().trimmed();
    c.tipo = QString::number(rdgTipo_Contrato->ItemIndex());
    c.gestao = QString::number(rdgGestao_Contrato->ItemIndex());
    c.nu_doc_portaria = edtNu_Doc_Portaria->text().trimmed();
    c.vigencia_inicial = inicial;
    c.vigencia_final = final_;
    c.usuario = FUsuario;
    c.Inalterado = false;
    if (!ItemUnicoContrato(c, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoContrato(c, Altera))
        return false;
    MarcaListaAlterada(vstContratos);
    LimpaCamposContrato();
    return true;
}

// Any alteration under way is interrupted first, as this button always adds a new contract.
void TfrmModBasico::btnIncluiContratoClick()
{
    InterrompeAlteracao();
    IncluiContrato(false);
}

void TfrmModBasico::btnAlteraContratoClick()
{
    AlteraItemLista<TContrato>(
        *this, vstContratos, 1001500,
        [this](const TContrato &c) {
            FSeqContrato = c.seq_contrato;
            bool ok = false;
            // A failed conversion gives 0, which would select the first option, so the flag is
            // checked and the group is left unselected instead. A stored "1" selects the second
            // option.
            const int tipo = c.tipo.trimmed().toInt(&ok);
            rdgTipo_Contrato->DefineItemIndex(ok ? tipo : -1);
            const int gestao = c.gestao.trimmed().toInt(&ok);
            rdgGestao_Contrato->DefineItemIndex(ok ? gestao : -1);
            edtNm_Referencia->setText(c.nm_referencia);
            edtNu_Doc_Portaria->setText(c.nu_doc_portaria);
            edtVigencia_Inicial->setText(c.vigencia_inicial);
            edtVigencia_Final->setText(c.vigencia_final);
        },
        [this](bool altera) { IncluiContrato(altera); });
}

void TfrmModBasico::btnExcluiContratoClick()
{
    ExcluiItensMarcados(vstContratos);
    MarcaListaAlterada(vstContratos);
}

// ---- Programme adhesions ------------------------------------------------------

bool TfrmModBasico::ItemUnicoAdesao(const TAdesao &registro, bool Altera) const
{
    // The key is the adhesion code alone; different competences or ordinances do not make an entry
    // distinct.
    return ItemUnico(vstAdesao, registro, Altera, [](const TAdesao &a) { return a.co_adesao; });
}

bool TfrmModBasico::AdicionaNoAdesao(const TAdesao &registro, bool Altera)
{
    return AdicionaNo(vstAdesao, registro, Altera, true);
}

bool TfrmModBasico::IncluiAdesao(bool Altera)
{
    // The field shows the description, but the record takes its code from FCodAdesao, so whatever
    // fills one must set the other too.
    if (edtAdesao->text().isEmpty()) {
        Atencao(QStringLiteral("Adesão não informada."));
        return false;
    }
    // An untouched mask trims down to "/", which ValidaCompetencias would refuse for its length.
    // It is replaced by the open mark before that check.
    if (edtCmptFinAdesao->text().trimmed() == QLatin1String("/"))
        edtCmptFinAdesao->setText(QStringLiteral("99/9999"));
    const QString falha = ValidaCompetencias(edtCmptIniAdesao->text().trimmed(), edtCmptFinAdesao->text().trimmed());
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    if (edtPortariaAdesao->text().trimmed().isEmpty()) {
        Atencao(QStringLiteral("Portaria não informada."));
        return false;
    }
    TAdesao a;
    a.unidade_id = FChaveAtual;
    a.co_adesao = FCodAdesao;
    a.ds_adesao = edtAdesao->text();
    a.tp_adesao = QStringLiteral("2");
    a.cmpt_inicial = edtCmptIniAdesao->text();
    a.cmpt_final = edtCmptFinAdesao->text();
    a.nu_portaria = edtPortariaAdesao->text().trimmed();
    // Set on alterations too, so the date is that of the last time the entry was saved.
    a.dt_lancamento = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    a.usuario = FUsuario;
    if (!ItemUnicoAdesao(a, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoAdesao(a, Altera))
        return false;
    MarcaListaAlterada(vstAdesao);
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiAdesaoClick()
{
    InterrompeAlteracao();
    IncluiAdesao(false);
}

void TfrmModBasico::btnAlteraAdesaoClick()
{
    AlteraItemLista<TAdesao>(
        *this, vstAdesao, 1003018,
        [this](const TAdesao &a) {
            FCodAdesao = a.co_adesao;
            edtAdesao->setText(a.ds_adesao);
            edtCmptIniAdesao->setText(a.cmpt_inicial);
            // A closed competence such as "06/2024" survives an alteration, since IncluiAdesao
            // replaces only a blank one.
            edtCmptFinAdesao->setText(a.cmpt_final);
            edtPortariaAdesao->setText(a.nu_portaria);
        },
        [this](bool altera) { IncluiAdesao(altera); });
}

void TfrmModBasico::btnExcluiAdesaoClick()
{
    ExcluiItensMarcados(vstAdesao);
}
