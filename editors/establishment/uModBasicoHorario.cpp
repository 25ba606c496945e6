// The opening hours of the establishment with its always-open box, the
// entry of the establishment's CPF/CNPJ and of the maintainer's CNPJ, the
// two buttons that clear a radio group of the sanitary licence, the search
// of a complementary address by its identification and the editor's close.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uFuncoes.h"
#include "uModBasicoListas.h"
#include "uTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTime>
#include <QTreeView>

namespace {

const QString kMascaraCpf = QStringLiteral("999.999.999-99;0;_");
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;0;_");

// A time of the opening hours as its edit holds it: HH:MM, 00:00 to 23:59.
QTime Horario(const QString &texto)
{
    return QTime::fromString(texto, QStringLiteral("hh:mm"));
}

QStringList ChaveHorario(const THorarioFuncionamento &h)
{
    return {h.co_dia_semana, h.hr_inicio_atendimento};
}

} // namespace

// ---- Opening hours -----------------------------------------------------------------

bool TfrmModBasico::IncluiHorarioFuncionamento(bool Altera)
{
    auto falha = [this](QWidget *controle, const QString &texto) {
        Atencao(texto);
        DefineFoco(controle);
        return false;
    };
    const QString dia = cmbDia_Semana->currentText().trimmed();
    if (dia.isEmpty())
        return falha(cmbDia_Semana, QStringLiteral("Dia da semana não informado."));
    const QString numero = NumeroDiaSemana(dia.toUpper());
    if (numero.isEmpty())
        return falha(cmbDia_Semana, QStringLiteral("Dia da semana inválido."));
    // An empty time edit reads as its literal alone.
    const QString inicio = TextoEdit(edtHr_Inicio_Atendimento).trimmed();
    const QString fim = TextoEdit(edtHr_Fim_Atendimento).trimmed();
    auto vazio = [](const QString &t) { return t.isEmpty() || t == QLatin1String(":"); };
    if (vazio(inicio))
        return falha(edtHr_Inicio_Atendimento, QStringLiteral("Horário não informado."));
    if (vazio(fim))
        return falha(edtHr_Fim_Atendimento, QStringLiteral("Horário não informado."));
    if (!Horario(inicio).isValid())
        return falha(edtHr_Inicio_Atendimento, QStringLiteral("Horário Inválido."));
    if (!Horario(fim).isValid())
        return falha(edtHr_Fim_Atendimento, QStringLiteral("Horário Inválido."));
    if (Horario(inicio) > Horario(fim))
        return falha(edtHr_Fim_Atendimento,
                     QStringLiteral("Horário final não pode ser menor que o horário inicial."));

    THorarioFuncionamento h;
    h.co_dia_semana = numero;
    h.hr_inicio_atendimento = inicio;
    h.hr_fim_atendimento = fim;
    h.usuario = FUsuario;
    h.Inalterado = false;
    if (!ItemUnicoHorarioFuncionamento(h, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    AdicionaNoHorarioFuncionamento(h, Altera);
    MarcaListaAlterada(vstHorarioFuncionamento);
    LimpaCamposItens();
    DefineFoco(cmbDia_Semana);
    return true;
}

bool TfrmModBasico::ItemUnicoHorarioFuncionamento(const THorarioFuncionamento &Info, bool Altera) const
{
    // One opening per weekday and start time, whatever its end.
    return ItemUnico(vstHorarioFuncionamento, Info, Altera, ChaveHorario);
}

void TfrmModBasico::AdicionaNoHorarioFuncionamento(const THorarioFuncionamento &Info, bool Altera)
{
    TArvoreItens *arvore = ArvoreItens(vstHorarioFuncionamento);
    if (arvore)
        arvore->BeginUpdate();
    AdicionaNo(vstHorarioFuncionamento, Info, Altera);
    if (arvore)
        arvore->EndUpdate();
}

void TfrmModBasico::btnIncluiHorarioFuncionamentoClick()
{
    InterrompeAlteracao();
    IncluiHorarioFuncionamento(false);
}

void TfrmModBasico::btnAlteraHorarioFuncionamentoClick()
{
    AlteraItemLista<THorarioFuncionamento>(
        *this, vstHorarioFuncionamento, 1001950,
        [this](const THorarioFuncionamento &h) {
            const QString dia = NomeDiaSemana(h.co_dia_semana);
            const int indice = cmbDia_Semana->findText(dia, Qt::MatchExactly);
            cmbDia_Semana->setCurrentIndex(indice);
            cmbDia_Semana->setEditText(dia);
            edtHr_Inicio_Atendimento->setText(h.hr_inicio_atendimento);
            edtHr_Fim_Atendimento->setText(h.hr_fim_atendimento);
        },
        [this](bool altera) { IncluiHorarioFuncionamento(altera); });
}

void TfrmModBasico::btnExcluiHorarioFuncionamentoClick()
{
    ExcluiItensMarcados(vstHorarioFuncionamento);
    // Marked whatever the delete flow did: the always-open box reads the
    // list afterwards.
    MarcaListaAlterada(vstHorarioFuncionamento);
}

void TfrmModBasico::ckbTP_Estab_Sempre_AbertoClick()
{
    const TArvoreItens *arvore = ArvoreItens(vstHorarioFuncionamento);
    const bool temHorarios = arvore && arvore->RootNodeCount() > 0;
    if (ckbTP_Estab_Sempre_Aberto->isChecked() && temHorarios) {
        ckbTP_Estab_Sempre_Aberto->setChecked(false);
        Atencao(QStringLiteral("Primeiro é necessário excluir os horários de funcionamento cadastrados."));
        return;
    }
    const bool sempreAberto = ckbTP_Estab_Sempre_Aberto->isChecked();
    gpbHorarioFuncionamento->setEnabled(!sempreAberto);
    if (!sempreAberto) {
        DefineFoco(cmbDia_Semana);
        return;
    }
    cmbDia_Semana->setCurrentIndex(-1);
    cmbDia_Semana->clearEditText();
    edtHr_Inicio_Atendimento->clear();
    edtHr_Fim_Atendimento->clear();
}

// ---- CPF/CNPJ of the establishment and CNPJ of the maintainer -------------------------

namespace {

// While the field has the focus the number is typed as digits alone.
void TiraMascara(QLineEdit *edit)
{
    const QString digitos = TfrmModBasico::TextoEdit(edit);
    TfrmModBasico::DefineMascara(edit, QString());
    edit->setMaxLength(14);
    edit->setText(digitos);
}

// The mask shows the number; the text read back stays the digits.
void PoeMascara(QLineEdit *edit, const QString &mascara, const QString &digitos)
{
    TfrmModBasico::DefineMascara(edit, mascara);
    edit->setText(digitos);
}

} // namespace

void TfrmModBasico::edtCpfCnpjEnter()
{
    TiraMascara(edtCpfCnpj);
}

void TfrmModBasico::edtCnpjMantEnter()
{
    TiraMascara(edtCnpjMant);
}

void TfrmModBasico::edtCpfCnpjExit()
{
    const QString numero = TextoEdit(edtCpfCnpj).trimmed();
    if (numero.size() == 11)
        PoeMascara(edtCpfCnpj, kMascaraCpf, numero);
    else if (numero.size() == 14)
        PoeMascara(edtCpfCnpj, kMascaraCnpj, numero);
}

void TfrmModBasico::edtCnpjMantExit()
{
    const QString numero = TextoEdit(edtCnpjMant).trimmed();
    if (numero.isEmpty()) {
        EdtNmMantenedora->clear();
        return;
    }
    PoeMascara(edtCnpjMant, kMascaraCnpj, numero);
    QString razaoSocial;
    if (dmConsultas)
        dmConsultas->BuscaRazaoSocialMantenedora(numero, razaoSocial);
    EdtNmMantenedora->setText(razaoSocial);
}

// ---- The two Limpar buttons of Identificação Complementar -----------------------------

void TfrmModBasico::btnLimpar_rdgTPLicencaSaniClick()
{
    rdgTPLicencaSani->DefineItemIndex(-1);
}

void TfrmModBasico::btnLimpar_rdgEsferaAdmClick()
{
    rdgEsferaAdm->DefineItemIndex(-1);
}

// ---- Complementary addresses, closing ------------------------------------------------

bool TfrmModBasico::ExisteIdentificacaoEndComp(const QString &identificacao) const
{
    for (const TEnderecoComplementar &e : RegistrosArvore<TEnderecoComplementar>(vstEnderecoComplementar))
        if (e.identificacao == identificacao)
            return true;
    return false;
}

void TfrmModBasico::FormClose()
{
    TfrmPadrao::FormClose();
    // Closing ends a history consultation: the program reads the current
    // data again.
    if (dmMain)
        dmMain->DefineCompetenciaHistorico(QString());
}
