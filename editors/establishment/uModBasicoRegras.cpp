// The contractual rules and accreditations of the establishment. Federal
// items (type "1") come with the establishment from the national base and
// are only shown; the user enters local items (type "2").
#include "uModBasicoInstalacoes.h"

#include "uArvoreItens.h"
#include "uFuncoes.h"
#include "uModBasico.h"
#include "uModBasicoListas.h"

#include <QDate>
#include <QLineEdit>

using namespace itens;

namespace {

// The text of an open final competence. AbreCompetenciaFinal writes it into the edit itself, so
// the validation and the stored record read the same value from there.
const QString kAberta = QStringLiteral("99/9999");

// An empty final competence ("/" of the empty mask, or nothing) is an open
// one; the edit shows it so.
void AbreCompetenciaFinal(QLineEdit *edit)
{
    // Only an edit with no digit at all counts as empty: a bare "/" becomes "99/9999", while a
    // half-typed "12/" is left for ValidaCompetencias to judge.
    if (SomenteNumeros(edit->text()).isEmpty())
        edit->setText(kAberta);
}

QString Hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Answers whether a rule may be marked: type "1" is refused, any other text, even an empty one, is
// accepted. The delete button only calls ExcluiItensMarcados and tests no type itself, so federal
// rules are kept out of its reach here.
bool TfrmModBasico::vstRegrasContratuaisChecking(const TRegraContratual &Registro) const
{
    return Registro.tp_regra != QLatin1String("1");
}

bool TfrmModBasico::vstHabilitacoesChecking(const THabilitacao &Registro) const
{
    return Registro.tp_habilitacao != QLatin1String("1");
}

// ---- Contractual rules -----------------------------------------------------------

bool TfrmModBasico::AdicionaNoRegraContratual(const TRegraContratual &Registro, bool Altera)
{
    // These nodes keep the establishment key (their rows carry no loaded mark).
    return AdicionaNo(vstRegrasContratuais, Registro, Altera, true);
}

bool TfrmModBasico::ItemUnicoRegraContratual(const TRegraContratual &Registro, bool Altera)
{
    // The code of the rule alone is the key: the same co_regra with another period or another
    // ordinance is still a duplicate.
    return ItemUnico(vstRegrasContratuais, Registro, Altera, [](const TRegraContratual &r) { return r.co_regra; });
}

bool TfrmModBasico::IncluiRegraContratual(bool Altera)
{
    // While falha is empty the next check runs, so the user gets a single message, for the first
    // problem found, and nothing has been added to the list by then.
    QString falha;
    if (EdtRegraContratual->text().trimmed().isEmpty())
        falha = QStringLiteral(" Regra Contratual não informada.");
    if (falha.isEmpty()) {
        // Has to come before ValidaCompetencias and before r.cmpt_final is filled, because both
        // take the final competence from the edit. If it was left blank, both see "99/9999".
        AbreCompetenciaFinal(EdtCmptFinal);
        falha = ValidaCompetencias(EdtCmptInicial->text().trimmed(), EdtCmptFinal->text().trimmed());
    }
    if (falha.isEmpty() && EdtPortaria->text().trimmed().isEmpty())
        falha = QStringLiteral("Portaria não informada.");
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    TRegraContratual r;
    r.unidade_id = FUnidadeIdCarregada;
    r.co_regra = FCodRegra;
    r.ds_regra = EdtRegraContratual->text();
    r.cmpt_inicial = EdtCmptInicial->text().trimmed();
    r.cmpt_final = EdtCmptFinal->text().trimmed();
    r.nu_portaria = EdtPortaria->text().trimmed();
    r.dt_lancamento = Hoje();
    r.data_atu = Hoje();
    r.tp_regra = QStringLiteral("2");
    r.usuario = FUsuario;
    if (!ItemUnicoRegraContratual(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoRegraContratual(r, Altera))
        return false;
    // Reached only once the node is in the list. The earlier returns leave the fields as typed, so
    // the user can correct them and try again.
    MarcaListaAlterada(vstRegrasContratuais);
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiRegraContratualClick()
{
    InterrompeAlteracao();
    IncluiRegraContratual(false);
}

void TfrmModBasico::btnAlteraRegraContratualClick()
{
    // The first lambda copies the chosen record into the fields; the second sends the fields
    // through the same checks as an include, with altera handed on to ItemUnico and AdicionaNo.
    AlteraItemLista<TRegraContratual>(
        *this, vstRegrasContratuais, 1003003,
        [this](const TRegraContratual &r) {
            for (QLineEdit *e : {EdtRegraContratual, EdtCmptInicial, EdtCmptFinal, EdtPortaria})
                e->clear();
            // The code lives in a member, not in an edit. It must be loaded with the description,
            // or the record built later would pair this description with the code of an earlier
            // choice.
            FCodRegra = r.co_regra;
            EdtRegraContratual->setText(r.ds_regra);
            EdtCmptInicial->setText(r.cmpt_inicial);
            EdtCmptFinal->setText(r.cmpt_final);
            EdtPortaria->setText(r.nu_portaria);
        },
        [this](bool altera) { IncluiRegraContratual(altera); });
}

void TfrmModBasico::btnExcluiRegraContratualClick() { ExcluiItensMarcados(vstRegrasContratuais); }

// ---- Accreditations ------------------------------------------------------------------

bool TfrmModBasico::AdicionaNoHabilitacao(const THabilitacao &Registro, bool Altera)
{
    return AdicionaNo(vstHabilitacoes, Registro, Altera, true);
}

bool TfrmModBasico::ItemUnicoHabilitacao(const THabilitacao &Registro, bool Altera)
{
    return ItemUnico(vstHabilitacoes, Registro, Altera, [](const THabilitacao &r) { return r.co_habilitacao; });
}

bool TfrmModBasico::IncluiHabilitacao(bool Altera)
{
    QString falha;
    if (EdtHabilitacao->text().trimmed().isEmpty())
        falha = QStringLiteral(" Habilitação não informada.");
    if (falha.isEmpty()) {
        AbreCompetenciaFinal(EdtCmptFinalHab);
        falha = ValidaCompetencias(EdtCmptInicialHab->text().trimmed(), EdtCmptFinalHab->text().trimmed());
    }
    if (falha.isEmpty() && EdtPortariaHab->text().trimmed().isEmpty())
        falha = QStringLiteral("Portaria não informada.");
    const QString leitos = edtQtLeitosHab->text().trimmed();
    int quantidade = 0;
    // Read outside the 2801 test because qt_leitos below needs the answer for every accreditation.
    const bool inteiro = Inteiro(leitos, quantidade);
    // Only the accreditation 2801 counts its beds.
    if (falha.isEmpty() && FCodHabilitacao == QLatin1String("2801")) {
        // For 2801 an empty field or "0" is reported as missing, while "-3", "00" or "abc" is
        // reported as invalid.
        if (leitos.isEmpty() || leitos == QLatin1String("0"))
            falha = QStringLiteral("Quantidade de Leitos não informada.");
        else if (!inteiro || quantidade <= 0)
            falha = QStringLiteral("Quantidade de Leitos inválida.");
    }
    if (!falha.isEmpty()) {
        Atencao(falha);
        return false;
    }
    THabilitacao r;
    r.unidade_id = FUnidadeIdCarregada;
    r.co_habilitacao = FCodHabilitacao;
    r.ds_habilitacao = EdtHabilitacao->text();
    r.cmpt_inicial = EdtCmptInicialHab->text().trimmed();
    r.cmpt_final = EdtCmptFinalHab->text().trimmed();
    // The typed text is kept when it is a whole number. For an accreditation other than 2801, a
    // blank field is therefore stored as "0".
    r.qt_leitos = inteiro ? leitos : QStringLiteral("0");
    r.nu_portaria = EdtPortariaHab->text().trimmed();
    r.dt_lancamento = Hoje();
    r.data_atu = Hoje();
    r.tp_habilitacao = QStringLiteral("2");
    r.usuario = FUsuario;
    if (!ItemUnicoHabilitacao(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoHabilitacao(r, Altera))
        return false;
    MarcaListaAlterada(vstHabilitacoes);
    LimpaCamposItens();
    return true;
}

void TfrmModBasico::btnIncluiHabilitacaoClick()
{
    InterrompeAlteracao();
    IncluiHabilitacao(false);
}

void TfrmModBasico::btnAlteraHabilitacaoClick()
{
    AlteraItemLista<THabilitacao>(
        *this, vstHabilitacoes, 1003002,
        [this](const THabilitacao &r) {
            if (r.tp_habilitacao == QLatin1String("1")) {
                Atencao(QStringLiteral("Essa Habilitação é do tipo Federal, não pode ser alterada !"));
                // Leaves by exception before a field or FCodHabilitacao is touched. A plain return
                // would let AlteraItemLista carry on with a record that was never loaded.
                throw SemAlteracao();
            }
            for (QLineEdit *e : {EdtHabilitacao, EdtCmptInicialHab, EdtCmptFinalHab, EdtPortariaHab, edtQtLeitosHab})
                e->clear();
            FCodHabilitacao = r.co_habilitacao;
            EdtHabilitacao->setText(r.ds_habilitacao);
            EdtCmptInicialHab->setText(r.cmpt_inicial);
            EdtCmptFinalHab->setText(r.cmpt_final);
            EdtPortariaHab->setText(r.nu_portaria);
            edtQtLeitosHab->setText(r.qt_leitos);
            // Matches the check in IncluiHabilitacao, which asks for a bed count for 2801 alone.
            edtQtLeitosHab->setEnabled(r.co_habilitacao == QLatin1String("2801"));
        },
        [this](bool altera) { IncluiHabilitacao(altera); });
}

void TfrmModBasico::btnExcluiHabilitacaoClick() { ExcluiItensMarcados(vstHabilitacoes); }
