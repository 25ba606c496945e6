// The establishment editor's checks before a save: the identity of the
// establishment and its maintainer, then every page in a fixed order. A
// failing check shows its warning, brings its page forward and focuses its
// control; the values the save reads (postal code as digits, the CEP's
// municipality, the legal nature) are worked out on the way.
//
// The result starts as the outcome of the identity checks. Most checks run
// only while nothing has failed yet; a few run whatever happened before
// them, so that one attempt may show more than one box; two only warn and
// let the save go on.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <functional>
#include <type_traits>

namespace {

// Shortens the form's static reader so that the free helpers and tables here can use it without a
// form instance.
QString Texto(const QLineEdit *edit) { return TfrmModBasico::TextoEdit(edit); }
// Spaces count as blank, here and in the overload for plain strings. ContagemValida is stricter
// and lets just a truly empty text pass.
bool Branco(const QLineEdit *edit) { return Texto(edit).trimmed().isEmpty(); }
bool Branco(const QString &texto) { return texto.trimmed().isEmpty(); }

// The combo's text is one of its items.
bool NaLista(const QComboBox *combo)
{
    // Compares exactly, case included. An empty text is in the list only if one item is empty, so
    // a combo without a choice normally fails this test.
    const QString texto = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == texto)
            return true;
    return false;
}

// The control's own enabled state, whatever its page shows.
bool Habilitado(const QWidget *controle) { return !controle->testAttribute(Qt::WA_ForceDisabled); }

// Gives an invalid date for a text that does not parse. Such a date compares as earlier than any
// valid one, hence the DataValida calls before each comparison.
QDate Data(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// A look-up that runs inside the caller's read: the read is begun for it
// and ended after (both left to the check's one read while it is held). A
// database error is logged and gives the look-up's empty answer (nothing
// found), which the checks treat as a failure.
template <class F>
auto EmLeitura(F consulta) -> decltype(consulta())
{
    using R = decltype(consulta());
    // Opens the read before the look-up; the guard declared next closes it again on each way out
    // of this function.
    dmMain->ReiniciaConsulta(true);
    // Closing in a destructor covers the normal return, the logged database error and any other
    // exception that passes through. The guard stands outside the try block, so the read ends
    // after the error has been handled.
    struct Fim {
        ~Fim() { dmMain->ReiniciaConsulta(false); }
    } fim;
    try {
        return consulta();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uModBasico - ValidaRegistro - 001 - ") + e.message());
        // The empty answer is false for a yes/no look-up and 0 for a status. A look-up without a
        // result leaves its output variables as the caller set them, so callers hand over empty
        // strings and read a blank as not found.
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
}

// A count of rooms or machines: empty, or a whole number not below zero.
// A negative count is refused like any other text that is not a count.
bool ContagemValida(const QLineEdit *edit)
{
    // An empty entry passes, as does "0" or "12". Refused are "-1", "3.5", an entry of spaces
    // alone and a number too large for an int, since toInt reports failure for the last three.
    const QString texto = Texto(edit);
    if (texto.isEmpty())
        return true;
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok && valor >= 0;
}

// Pairs a count entry with the message for a bad value. The entry is a pointer to member, so the
// tables can be constants built before any form exists and are resolved with this->* on the form
// being checked.
struct Contagem {
    QLineEdit *TfrmModBasico::*edit;
    const char16_t *texto;
};

// A responsible person is a name and a CPF that must be given together. Each half has its own
// message, because the check focuses the half that is missing or wrong.
struct Responsavel {
    QLineEdit *TfrmModBasico::*nome;
    QLineEdit *TfrmModBasico::*cpf;
    const char16_t *textoNome;
    const char16_t *textoCpf;
};

using F = TfrmModBasico;

// The row order is the order of checking. The first bad count sets the result to false and the
// remaining rows are skipped, so one message at most comes from a table.
const Contagem kContagensDialise[] = {
    {&F::edtSalasHBsAg, u"Número de salas HBsAg+ inválido."},
    {&F::edtSalasHBsAg_, u"Número de salas HBsAg- inválido."},
    {&F::edtSalasDPI, u"Número de salas DPI inválido."},
    {&F::edtSalasDPAC, u"Número de salas DPI inválido."},
    {&F::edtSlReusoHBsAg, u"Número de salas de reuso HBsAg+ inválido."},
    {&F::edtSlReusoHBsAg_, u"Número de salas de reuso HBsAg- inválido."},
    {&F::edtSlReusoHCV, u"Número de salas de reuso HCV+ inválido."},
    {&F::edtMaquinasProp, u"Número de máquinas ( proporção ) inválido."},
    {&F::edtMaquinasOutr, u"Número de máquinas ( outras ) inválido."},
};

// Rooms and radiotherapy equipment share one table because they are focused on the same sub-page,
// tbsQuimioCaract. An entry on another sub-page would need its own call with that page.
const Contagem kContagensQuimio[] = {
    {&F::edtSalasSimu, u"Número de salas simulação - radioterapia inválido."},
    {&F::edtSalasPlan, u"Número de salas planejamento - radioterapia inválido."},
    {&F::edtSalasArmaz, u"Número de salas Armaz.Fontes - radioterapia inválido."},
    {&F::edtSalasConfec, u"Número de salas Confec.Masc. - radioterapia inválido."},
    {&F::edtSalasMolde, u"Número de salas Molde - radioterapia inválido."},
    {&F::edtSalasBloco, u"Número de salas Bloco Pers. - radioterapia inválido."},
    {&F::edtSalasRArmaz, u"Número de salas Armazenagem - quimioterapia inválido."},
    {&F::edtSalasRPrep, u"Número de salas preparo - quimioterapia inválido."},
    {&F::edtSalasRCDurac, u"Número de salas químio c/duração - quimioterapia inválido."},
    {&F::edtSalasRLDurac, u"Número de salas químio l/duração - quimioterapia inválido."},
    {&F::edtSalasRCapela, u"Número de salas capela fluxo laminar - quimioterapia inválido."},
    {&F::edtQtEqSimu, u"Número de equipamentos radioterapia - simulador inválido."},
    {&F::edtQtEqAcLin6, u"Número de equipamentos radioterapia - Acelerador até 6 MeV inválido."},
    {&F::edtQtEqAcLin6sem, u"Número de equipamentos radioterapia - Acelerador 6 MeV s/Elétrons inválido."},
    {&F::edtQtEqAcLin6com, u"Número de equipamentos radioterapia - Acelerador 6 MeV c/Elétrons inválido."},
    {&F::edtQtEqOrto10_50, u"Número de equipamentos radioterapia - Ortovoltagem 10-50 KV inválido."},
    {&F::edtQtEqOrto50_150, u"Número de equipamentos radioterapia - Ortovoltagem 50-150 KV inválido."},
    {&F::edtQtEqOrto150_500, u"Número de equipamentos radioterapia - Ortovoltagem 150-500 KV inválido."},
    {&F::edtQtEqCobalto, u"Número de equipamentos radioterapia - Unidade Cobalto inválido."},
    {&F::edtQtEqBraqBaixa, u"Número de equipamentos radioterapia - Braquiterapia baixa inválido."},
    {&F::edtQtEqBraqMedia, u"Número de equipamentos radioterapia - Braquiterapia média inválido."},
    {&F::edtQtEqBraqAlta, u"Número de equipamentos radioterapia - Braquiterapia alta inválido."},
    {&F::edtQtEqMonArea, u"Número de equipamentos radioterapia - Monitor de área inválido."},
    {&F::edtQtEqMonInd, u"Número de equipamentos radioterapia - Monitor individual inválido."},
    {&F::edtQtEqSistPlan, u"Número de equipamentos radioterapia - Sist.Compt.Planejamento inválido."},
    {&F::edtQtEqDosimetro, u"Número de equipamentos radioterapia - Dosímetro inválido."},
    {&F::edtQtEqFontesSel, u"Número de equipamentos radioterapia - Fontes Seladas inválido."},
};

// To have a new count entry checked it must be listed here; nothing finds the entries by itself,
// and an entry left out is saved unchecked by this routine.
const Contagem kContagensHemo[] = {
    {&F::edtSalasRecCad, u"Número de Salas - Coleta - Recepção / Cadastro inválido."},
    {&F::edtSalasTriagHemo, u"Número de Salas - Coleta - Triagem Hematológica inválido."},
    {&F::edtSalasTriagCli, u"Número de Salas - Coleta - Triagem Clínica inválido."},
    {&F::edtSalasColeta, u"Número de Salas - Coleta inválido."},
    {&F::edtSalasAfe, u"Número de Salas - Coleta - Aférese inválido."},
    {&F::edtSalasProc, u"Número de Salas - Processamento inválido."},
    {&F::edtSalasPreEst, u"Número de Salas - Processamento - Pré-estoque inválido."},
    {&F::edtSalasEst, u"Número de Salas - Processamento - estoque inválido."},
    {&F::edtSalasDist, u"Número de Salas - Processamento - distribuição inválido."},
    {&F::edtSalasSorol, u"Número de Salas - Laboratório - sorologia inválido."},
    {&F::edtSalasImunoHemato, u"Número de Salas - Laboratório - Imunohematologia inválido."},
    {&F::edtSalasPreTransf, u"Número de Salas - Laboratório - Pré-transfusionais inválido."},
    {&F::edtSalasHemost, u"Número de Salas - Laboratório - Hemostasia inválido."},
    {&F::edtSalasContrQ, u"Número de Salas - Laboratório - Controle de qualidade inválido."},
    {&F::edtSalasBioMol, u"Número de Salas - Laboratório - Biologia molecular inválido."},
    {&F::edtSalasImunofenot, u"Número de Salas - Laboratório - Imunofenotipagem inválido."},
    {&F::edtSalasTransf, u"Número de Salas - Atendimento - Transfusão inválido."},
    {&F::edtSalasSegDoador, u"Número de Salas - Atendimento - Seguimento do doador inválido."},
    {&F::edtCadRecl, u"Número de equipamentos - cadeiras reclináveis inválido."},
    {&F::edtCadRefr, u"Número de equipamentos - centrífugas inválido."},
    {&F::edtRefrGuardaSangue, u"Número de equipamentos - refrigerador guarda de sangue inválido."},
    {&F::edtCongRapido, u"Número de equipamentos - congelador rápido inválido."},
    {&F::edtExtrAutoPlasma, u"Número de equipamentos - extrator automático inválido."},
    {&F::edtFreezer18, u"Número de equipamentos - Freezers -18° inválido."},
    {&F::edtFreezer30, u"Número de equipamentos - Freezers -30° inválido."},
    {&F::edtAgitPlaq, u"Número de equipamentos - Agitador de plaquetas inválido."},
    {&F::edtSeladoras, u"Número de equipamentos - Seladoras inválido."},
    {&F::edtIrradHemo, u"Número de equipamentos - Irradiador de hemocomponentes inválido."},
    {&F::edtAglutinosc, u"Número de equipamentos - Aglutinoscópio inválido."},
    {&F::edtMaqAfer, u"Número de equipamentos - máquina de aférese inválido."},
    {&F::edtRefrGuardaReag, u"Número de equipamentos - refrig.guarda de reagentes inválido."},
    {&F::edtRefrGuardaAmostrSangue, u"Número de equipamentos - refrig.guarda de amostras inválido."},
    {&F::edtCapelaFluxo, u"Número de equipamentos - capela de fluxo laminar inválido."},
};

// These pairs are checked with the stricter notion of filled, in which a single space already
// counts; the other two modules ignore spaces.
const Responsavel kResponsaveisDialise[] = {
    {&F::edtNmNefroResp, &F::edtCpfNefroResp, u"Nome do nefrologista responsável é inválido.",
     u"Cpf do nefrologista responsável é inválido."},
    {&F::edtNmDirResp, &F::edtCpfDirResp, u"Cpf do diretor é inválido.", u"Cpf do diretor é inválido."},
};

// Six independent pairs: each may be left wholly blank, and the check does not require any
// particular one of them.
const Responsavel kResponsaveisQuimio[] = {
    {&F::edtNmMedicoRespAdm, &F::edtCpfRespAdm, u"Nome do médico responsável administrador não preenchido.",
     u"Cpf do médico responsável administrador inválido."},
    {&F::edtNmMedicoRespOncoPed, &F::edtCpfRespOncoPed,
     u"Nome do médico responsável oncologista pediátrico não preenchido.",
     u"Cpf do médico responsável oncologista pediátrico inválido."},
    {&F::edtNmMedicoRespCirOnco, &F::edtCpfRespCirOnco,
     u"Nome do médico responsável por cirurgia oncológica não preenchido.",
     u"Cpf do médico responsável por cirurgia oncológica inválido."},
    {&F::edtNmMedicoRespOncoCli, &F::edtCpfRespOncoCli,
     u"Nome do médico responsável oncologista clínico não preenchido.",
     u"Cpf do médico responsável oncologista clínico inválido."},
    {&F::edtNmMedicoRadio, &F::edtCpfRadio, u"Nome do médico responsável radioterapeuta não preenchido.",
     u"Cpf do médico responsável radioterapeuta inválido."},
    {&F::edtNmFisico, &F::edtCpfFisico, u"Nome do médico responsável físico nuclear não preenchido.",
     u"Cpf do médico responsável físico nuclear inválido."},
};

const Responsavel kResponsaveisHemo[] = {
    {&F::edtNmHemoterapResp, &F::edtCpfHemoterapResp, u"Nome do Médico Hemoterapêuta Responsável inválido.",
     u"Cpf do Médico Hemoterapêuta Responsável inválido."},
    {&F::edtNmHematoResp, &F::edtCpfHematoResp, u"Nome do Médico hematologista Responsável inválido.",
     u"Cpf do Médico hematologista Responsável inválido."},
    {&F::edtNmRespTecSorol, &F::edtCpfRespTecSorol, u"Nome do Responsável Técnico / Sorologista inválido.",
     u"Cpf do Responsável Técnico / Sorologista inválido."},
    {&F::edtNmMedCapResp, &F::edtCpfMedCapResp, u"Nome do Médico Capacitado Responsável inválido.",
     u"Cpf do Médico Capacitado Responsável inválido."},
};

} // namespace

// Brings a module page and one of its sub-pages forward as the program
// does, without the page-change rules that a click of the user runs.
static void MostraPagina(QTabWidget *modulos, QWidget *modulo, QWidget *subPagina)
{
    // A null module leaves the current module page in front and goes on with the sub-page alone.
    if (modulo) {
        // The blocker lasts until the end of this block and then restores the former signal state,
        // so later clicks of the user run the page-change rules again.
        const QSignalBlocker b(modulos);
        modulos->setCurrentWidget(modulo);
    }
    if (!subPagina)
        return;
    // Climbs to the nearest enclosing QTabWidget. The direct parent is not enough, because Qt
    // places a tab's page inside an internal stacked widget. If no tab widget is found on the way
    // up, nothing changes.
    for (QWidget *w = subPagina->parentWidget(); w; w = w->parentWidget()) {
        if (auto *paginas = qobject_cast<QTabWidget *>(w)) {
            const QSignalBlocker b(paginas);
            paginas->setCurrentWidget(subPagina);
            return;
        }
    }
}

// Checks the two identity documents: form and check digits of the establishment's own, validity
// and existence of the maintainer's, that they differ and that at least one is given. It stops at
// the first failure, shows the identification page and returns false; ValidaRegistro starts its
// result from this answer.
bool TfrmModBasico::ValidaCpfCnpj()
{
    const QString cpfCnpj = TextoEdit(edtCpfCnpj);
    const QString cnpjMant = TextoEdit(edtCnpjMant);
    const auto falha = [this](const char16_t *texto, QLineEdit *foco) {
        Atencao(QString::fromUtf16(texto));
        MostraPagina(pageCtrlModulos, tbsModBasico, tbsIdentPrincipal);
        DefineFoco(foco);
        return false;
    };
    // The length decides the kind of document: 11 characters are checked as a CPF, 14 as a CNPJ,
    // any other length is refused. A blank one passes here because the maintainer's CNPJ may stand
    // in for it.
    if (!Branco(cpfCnpj) && cpfCnpj.size() != 11 && cpfCnpj.size() != 14)
        return falha(u"CNPJ/CPF do Estabelecimento inválido.", edtCpfCnpj);
    if (cpfCnpj.size() == 11 && !ValidaCPF(cpfCnpj))
        return falha(u"CPF do Estabelecimento inválido.", edtCpfCnpj);
    if (cpfCnpj.size() == 14 && !ValidaCNPJ(cpfCnpj))
        return falha(u"CNPJ do Estabelecimento inválido.", edtCpfCnpj);
    if (!Branco(cnpjMant)) {
        if (!ValidaCNPJ(cnpjMant))
            return falha(u"CNPJ da Mantenedora inválido.", edtCnpjMant);
        // Starts empty and is filled by the look-up. A failed read leaves it empty as well, so the
        // maintainer then counts as not registered.
        QString razao;
        EmLeitura([&] { dmConsultas->BuscaRazaoSocialMantenedora(cnpjMant.trimmed(), razao); });
        if (Branco(razao))
            return falha(u"Não existe Mantenedora cadastrada com o CNPJ informado.", edtCnpjMant);
    }
    // Two blank documents would also be equal, so the test asks for a filled one; the blank pair
    // gets its own message from the next check.
    if (cnpjMant.trimmed() == cpfCnpj.trimmed() && !Branco(cpfCnpj))
        return falha(u"CNPJ da Mantenedora e do Estabelecimento devem ser diferentes.", edtCnpjMant);
    if (Branco(cpfCnpj) && Branco(cnpjMant))
        return falha(u"Informe o CNPJ/CPF do Estabelecimento e/ou CNPJ da Mantenedora.", edtCpfCnpj);
    return true;
}

// Runs all the checks in one pass and returns whether the record may be saved. A failure does not
// leave the method: it sets ok to false, and nothing sets it back to true. Besides the answer it
// updates the form, for instance FNaturezaJuridica, FMunicipioCep, FCpfDiretorClinico and the
// agency name, so the save has to come after it.
bool TfrmModBasico::ValidaRegistro()
{
    // The whole check reads in one read: its look-ups begin and end their
    // own reads only when nobody holds one.
    TConsultaRetida leitura(dmMain);

    // The postal code is kept as digits only.
    edtCep->setText(SomenteNumeros(edtCep->text()));

    // The manager's record decides two later rules: whether a blank VOLK is tolerated and which
    // area the postal code must lie in.
    TGestor gestor;
    dmConsultas->RetornaGestor(gestor);

    bool ok = ValidaCpfCnpj();

    // A failure: its box, its page and sub-page in front, the focus on its
    // control; the result becomes False.
    const auto falha = [&](const QString &texto, QWidget *modulo, QWidget *subPagina, QWidget *foco) {
        // The order counts: the box first, then the page, then the focus, because a control on a
        // hidden page cannot usefully take it. With null pages the user stays on the current page
        // and just sees the box.
        Atencao(texto);
        MostraPagina(pageCtrlModulos, modulo, subPagina);
        if (foco)
            DefineFoco(foco);
        ok = false;
    };
    // A warning: its box and page; the result stays as it was.
    const auto aviso = [&](const QString &texto, QWidget *modulo, QWidget *subPagina) {
        Atencao(texto);
        MostraPagina(pageCtrlModulos, modulo, subPagina);
    };
    const auto t = [](const char16_t *texto) { return QString::fromUtf16(texto); };

    const QString cpfCnpj = TextoEdit(edtCpfCnpj);
    const QString cnpjMant = TextoEdit(edtCnpjMant);
    const QString volk = TextoEdit(edtNoVolk);
    // The key of the establishment the form holds, as the save takes it:
    // the record's own while including, else the key it stands under now.
    const QString chave = OperacaoAtual() != 1 && !FUnidadeIdCarregada.isEmpty() ? FUnidadeIdCarregada
                                                                                : FEstabelecimento.unidade_id;

    // The legal nature of the establishment's CNPJ, else of its maintainer's.
    if (ok) {
        // A 14-character document is the establishment's CNPJ and wins. With a CPF or nothing
        // there, the maintainer's CNPJ is used, and without one no look-up is made.
        QString cnpj;
        if (cpfCnpj.size() == 14)
            cnpj = cpfCnpj.trimmed();
        else if (!Branco(cnpjMant))
            cnpj = cnpjMant.trimmed();
        // Cleared before the look-up so that the nature found for a former CNPJ cannot survive
        // when the new one is missing or unknown.
        FNaturezaJuridica.clear();
        if (!cnpj.isEmpty()) {
            EmLeitura([&] { dmConsultas->BuscaNaturezaJuridicaCnpj(cnpj, FNaturezaJuridica); });
        }
    }

    // The management kind: "D" both levels, "M" municipal only, "E" otherwise,
    // empty without levels of care.
    QString gestao;
    {
        // Folds the levels of care into one letter, where ind_EstMun "1" is state and "2"
        // municipal. Levels 1 and 2 give "D", levels 2 and 2 give "M", a single 1 gives "E". The
        // VOLK and Federal District rules below read it.
        const QList<TGestao> niveis = RegistrosArvore<TGestao>(vstNivelAtencao);
        bool estadual = false, municipal = false;
        for (const TGestao &g : niveis) {
            estadual = estadual || g.ind_EstMun.trimmed() == QLatin1String("1");
            municipal = municipal || g.ind_EstMun.trimmed() == QLatin1String("2");
        }
        if (!niveis.isEmpty())
            gestao = estadual && municipal ? QStringLiteral("D")
                     : municipal           ? QStringLiteral("M")
                                           : QStringLiteral("E");
    }

    // ---- Identification, bank data and address ----
    if (ok && Branco(edtRazaoSocial))
        falha(t(u"Nome Empresarial deve ser informado."), tbsModBasico, tbsIdentPrincipal, edtRazaoSocial);
    if (ok) {
        // A level without a management kind would have counted as "E" above, so it is refused
        // here. The loop ends at the first one, otherwise the same box would appear for each such
        // level.
        for (const TGestao &g : RegistrosArvore<TGestao>(vstNivelAtencao)) {
            if (Branco(g.ind_EstMun)) {
                falha(t(u"Esse estabelecimento possui informação de Nível de Atenção sem Gestão informada."),
                      tbsModBasico, tbsCaracterizacao, vstNivelAtencao);
                break;
            }
        }
    }
    // Kept in a variable because the duplicate search below makes sense for a well-formed code
    // only.
    const bool volkValido = !Branco(volk) && ValidaCodigoVolk(volk);
    if (ok && !Branco(volk) && !volkValido)
        falha(t(u"VOLK informado é inválido."), tbsModBasico, tbsIdentPrincipal, edtNoVolk);
    if (ok && volkValido) {
        QStringList nomes;
        EmLeitura([&] { dmConsultas->ListaEstabelecimentosDuplicados(2, volk, nomes, chave); });
        if (!nomes.isEmpty())
            falha(t(u"VOLK já informado ao estabelecimento ") + nomes.first(), tbsModBasico, tbsIdentPrincipal,
                  edtNoVolk);
    }
    // When the manager sends to the national base, a blank VOLK needs two exemptions at once:
    // manager type 0, 3 or 7, and management "D" or "E". Type 3 with "E" passes; type 3 with "M",
    // type 1 with "E", or no levels of care at all is refused.
    if (ok && Branco(volk) && gestor.EnviaBaseNacional.toUpper() == QLatin1String("S")) {
        const bool tipoGestorDispensa = gestor.indgestor == QLatin1String("0") ||
                                        gestor.indgestor == QLatin1String("3") ||
                                        gestor.indgestor == QLatin1String("7");
        const bool gestaoDispensa = gestao == QLatin1String("D") || gestao == QLatin1String("E");
        if (!(tipoGestorDispensa && gestaoDispensa))
            falha(t(u"VOLK não informado."), tbsModBasico, tbsIdentPrincipal, edtNoVolk);
    }
    if (ok && Branco(edtNomeFantasia))
        falha(t(u"Nome fantasia deve ser informado."), tbsModBasico, tbsIdentPrincipal, edtNomeFantasia);

    // Empty when the combo's text is not an item, so the later comparisons of the bank code cannot
    // match on a mistyped bank.
    const QString banco = CodigoCombo(cmbBancos);
    const QString agencia = TextoEdit(edtAgencia);
    const QString conta = TextoEdit(edtContaCorrente);
    // Not tied to ok, so this box can follow an earlier one. Leaving bank, agency and account all
    // blank is accepted; filling any of them requires a bank from the list.
    if (!NaLista(cmbBancos) && (!Branco(cmbBancos->currentText()) || !Branco(agencia) || !Branco(conta)))
        falha(t(u"Código do banco é inválido."), tbsModBasico, tbsIdentComplementar, cmbBancos);
    // The agency's name is written to the form even when nothing was found, so a stale name does
    // not stay beside a wrong code.
    if (ok && !Branco(agencia)) {
        QString nome;
        dmConsultas->BuscaNomeAgencia(banco, agencia.trimmed(), nome);
        edtNmAgencia->setText(nome);
        if (Branco(nome))
            falha(t(u"Código de agência é inválido. Cadastre a mesma no menu Configurações."), tbsModBasico,
                  tbsIdentComplementar, cmbBancos);
    }
    // True as soon as one of the three is present. The next rules use it to refuse data that
    // should not be there and data that is incomplete.
    const bool dadosBancarios = !banco.isEmpty() || !Branco(agencia) || !Branco(conta);
    // Also independent of ok. It concerns an establishment that has a maintainer and no document
    // of its own; a CPF or CNPJ in edtCpfCnpj lifts the rule.
    if (!Branco(cnpjMant) && Branco(cpfCnpj) && dadosBancarios)
        falha(t(u"Sr(a). Gestor/Usuário, unidades mantidas sem CNPJ próprio não devem informar dados bancários."),
              tbsModBasico, tbsIdentComplementar, cmbBancos);
    // Some bank data was given, so all three parts are required: an agency and account without a
    // bank, for example, fail here.
    if (ok && dadosBancarios && (Branco(cmbBancos->currentText()) || Branco(agencia) || Branco(conta)))
        falha(t(u"Dados bancários preenchidos incorretamente."), nullptr, nullptr, nullptr);
    if (ok && !Branco(cnpjMant) && dadosBancarios) {
        QString bancoMant, agenciaMant, contaMant;
        const bool achou = EmLeitura(
            [&] { return dmConsultas->BuscaContaMantenedora(cnpjMant.trimmed(), bancoMant, agenciaMant, contaMant); });
        // All three parts must coincide to be refused. The maintainer's account is padded with
        // zeros to 14 characters, so "12345" is compared as "00000000012345"; the form's account
        // therefore has to be in that padded form for a match.
        if (achou && banco == bancoMant.trimmed() && agencia.trimmed() == agenciaMant.trimmed() &&
            conta.trimmed() == contaMant.trimmed().rightJustified(14, QLatin1Char('0')))
            falha(t(u"Sr(a). Gestor/Usuário, os dados bancários da unidade não podem ser iguais aos de sua "
                    u"mantenedora."),
                  tbsModBasico, tbsIdentComplementar, cmbBancos);
    }
    // Agency and account go through the check-digit routines for bank code 001 alone; accounts of
    // other banks are not verified this way.
    if (ok && banco == QLatin1String("001") &&
        (Branco(conta) || !ValidaDVAgencia(agencia.trimmed()) || !ValidaDVConta(conta.trimmed())))
        falha(t(u"Dados de Agência ou conta-corrente não preenchidos corretamente."), tbsModBasico,
              tbsIdentComplementar, edtContaCorrente);
    const QString municipio = TextoEdit(edtCdMun);
    if (ok && Branco(municipio))
        falha(t(u"Município não informado"), nullptr, nullptr, nullptr);
    // A second test of ok instead of an else: after a blank code has been refused above, the
    // look-up is skipped and no second message appears.
    if (ok) {
        QString nome;
        EmLeitura([&] { dmConsultas->BuscaNomeMunicipio(municipio.trimmed(), nome); });
        if (Branco(nome))
            falha(t(u"Município inválido."), nullptr, nullptr, nullptr);
    }

    // The postal code: it must belong to the manager's state or municipality,
    // and to the municipality of the establishment.
    if (ok) {
        // The save reads this value, so the municipality of an earlier postal code is dropped
        // before the new one is examined.
        FMunicipioCep.clear();
        const QString cep = TextoEdit(edtCep);
        QString texto;
        if (Branco(cep)) {
            // From here the branches just set texto, and one failure is raised at the end with
            // whichever message was reached. An empty texto means the postal code is accepted so
            // far.
            texto = t(u"CEP não informado.");
        } else if (gestor.indgestor == QLatin1String("1") || gestor.indgestor == QLatin1String("2")) {
            // Manager types 1 and 2 are held to their state: any municipality in it will do, and
            // the look-up itself fills FMunicipioCep. An unknown code leaves uf blank and is
            // reported as invalid.
            QString uf;
            dmConsultas->BuscaMunicipioUfPorCep(cep, FMunicipioCep, uf);
            if (Branco(uf))
                texto = t(u"CEP inválido.");
            else if (uf.trimmed() != gestor.sigla_est.trimmed())
                texto = t(u"CEP inválido ou incompatível com a UF do gestor.");
        } else {
            // Other manager types are held to their own municipality. The code is searched inside
            // gestor.cod_mun, so when something is found that municipality is the one to keep.
            QString encontrado;
            dmConsultas->BuscaMunicipioPorCep(cep, gestor.cod_mun, encontrado, false, QString());
            if (Branco(encontrado))
                texto = t(u"CEP inválido ou incompatível com o município informado no cadastro de gestor.");
            else
                FMunicipioCep = gestor.cod_mun;
        }
        // Passing the manager's rule is not enough. The code is looked up again without a
        // municipality to restrict it, and the result must be the establishment's own. The name is
        // fetched only for the message of a mismatch.
        if (texto.isEmpty()) {
            QString codigo;
            dmConsultas->BuscaMunicipioPorCep(cep, QString(), codigo, false, QString());
            if (codigo.trimmed() != municipio.trimmed()) {
                QString nome;
                dmConsultas->BuscaMunicipioPorCep(cep, QString(), nome, true, QString());
                texto = t(u"CEP informado pertence ao município ") + nome.trimmed() + QLatin1Char('.');
            }
        }
        if (!texto.isEmpty())
            falha(texto, tbsModBasico, tbsIdentPrincipal, edtCep);
    }
    // In the Federal District municipal management is refused both alone ("M") and together with
    // the state's ("D"). An empty gestao is left alone, since no level of care has been entered.
    if (ok && TextoEdit(edtUf).trimmed() == QLatin1String("DF") && !gestao.isEmpty() &&
        gestao != QLatin1String("E"))
        falha(t(u"Estabelecimentos do Distrito Federal não podem possuir Gestão Municipal."), nullptr, nullptr,
              nullptr);

    // ---- Type-dependent identification, licence, responsible people ----
    if (ok && FTipoUnidade == QLatin1String("75") && Branco(edtNo_URL))
        falha(t(u"A URL do estabelecimento deve ser informada para esse tipo de estabelecimento."), tbsModBasico,
              tbsIdentPrincipal, edtNo_URL);
    // Subtype 001 of type 75 needs at least one linked point. The rule that keeps such lists away
    // from most other types stands at the end of the method.
    if (ok && FTipoUnidade == QLatin1String("75") && FSubTipoUnidade == QLatin1String("001") &&
        RegistrosArvore<TPontoTelessaude>(vstPontoTelessaude).isEmpty())
        falha(t(u"Para o tipo de estabelecimento \"75-TELESSAUDE\", subtipo \"001\" é necessário preencher a aba "
                u"\"Vinc. Pontos Telessaúde\"."),
              nullptr, nullptr, nullptr);
    // One of the checks that run even after a failure, so its box may come on top of another one
    // and moves the user to the complementary addresses.
    if (ExisteEnderecoAtivoSemServico())
        falha(t(u"Existe Endereço Complementar ativo sem nenhum Serviço Especializado associado a ele. Você deve "
                u"desativar o Endereço Complementar."),
              tbsModBasico, tbsEnderecoComplementar, nullptr);
    if (ok && UnidAcolRegionalSemUnidade())
        falha(t(u"Existe Unidade de Acolhimento com informação no campo \"Unidade Regional = Sim\" e sem nenhuma "
                u"Unidade Regional associada a ela."),
              tbsUnidadeAcolhimento, tbsUnidAcolIdent, nullptr);
    if (ok && UnidAcolNaoRegionalComUnidade())
        falha(t(u"Existe Unidade de Acolhimento com informação no campo \"Unidade Regional = Não\" e com "
                u"Unidade Regional associada a ela."),
              tbsUnidadeAcolhimento, tbsUnidAcolIdent, nullptr);
    const QString ensino = CodigoCombo(cmbAtivEnsino);
    if (ok && ensino == QLatin1String("05")) {
        // Status 2 means certified but expired and gets the longer message. Any status other than
        // 0, 1 and 2 lets the teaching activity stand.
        const int situacao = EmLeitura([&] { return dmConsultas->SituacaoHospitalEnsino(volk.trimmed()); });
        const QString texto = t(u"Para cadastrar a Atividade de Ensino e Pesquisa : \"05-Hospital de Ensino\", o "
                                u"estabelecimento deve ser certificado como Hospital de Ensino.");
        // 0: the certificate could not be read; the save is refused as for
        // an establishment without one.
        if (situacao == 1 || situacao == 0)
            falha(texto, tbsModBasico, tbsCaracterizacao, cmbAtivEnsino);
        else if (situacao == 2)
            falha(texto + QStringLiteral(" \r") +
                      t(u"Esse estabelecimento está certificado, só que se encontra fora do prazo de validade ! "),
                  tbsModBasico, tbsCaracterizacao, cmbAtivEnsino);
    }
    // Demanded while the group itself is enabled, whether or not its page is showing; asking the
    // plain enabled state would let a disabled parent page hide the requirement. An index below 0
    // means no option is chosen. It does not depend on ok.
    if (Habilitado(rdgFl_Adesao_Filantrop) && rdgFl_Adesao_Filantrop->ItemIndex() < 0)
        falha(t(u"Para o Tipo de Prestador = \"FILANTROPICO COM CNAS VALIDO\", \r") +
                  t(u"você deve informar se o estabelecimento fez adesão ao Programa de Restruturação de Hospital "
                    u"Filantrópico ! "),
              tbsModBasico, tbsComissoesAvaliacoes, rdgFl_Adesao_Filantrop);

    const QString validade = TextoEdit(edtDtValidadeSanit);
    const QString expedicao = TextoEdit(edtDtExpedicao);
    // Licence type and expiry date are a pair. These three checks cover a type without a valid
    // date, a filled but malformed date, and a date without a type; leaving both out is accepted.
    if (ok && rdgTPLicencaSani->ItemIndex() >= 0 && !DataValida(validade))
        falha(t(u"Tipo de Licenciamento informado, a Data de Validade também deve ser informada"), tbsModBasico,
              tbsIdentComplementar, edtDtValidadeSanit);
    if (ok && !DataVazia(validade) && !DataValida(validade))
        falha(t(u"Data de Validade do Licenciamento Sanitário inválida"), tbsModBasico, tbsIdentComplementar,
              edtDtValidadeSanit);
    if (ok && !DataVazia(validade) && rdgTPLicencaSani->ItemIndex() < 0)
        falha(t(u"Data de Validade do Licenciamento Sanitário informado, o Tipo de Licenciamento também deve ser "
                u"informado"),
              tbsModBasico, tbsIdentComplementar, edtDtValidadeSanit);
    // Both dates must be valid before they are compared, because an invalid date sorts first and
    // would look like an early expiry. The same day for both is accepted. This check runs whatever
    // failed before.
    if (DataValida(expedicao) && DataValida(validade) && Data(validade) < Data(expedicao))
        falha(t(u"A Data de Expedição não pode ser maior que a Data de Validade"), tbsModBasico,
              tbsIdentComplementar, edtDtValidadeSanit);

    // The clinical director or manager: a professional of that name, linked
    // to the establishment with the occupation the title asks for.
    if (ok) {
        // Settles the CPF that the link checks below use. It is dropped when the name is blank or
        // unknown, so the CPF of a former director is not tested against a new name. A failed read
        // counts as unknown.
        if (Branco(edtNmDiretorClinico)) {
            FCpfDiretorClinico.clear();
        } else if (!EmLeitura([&] {
                       return dmConsultas->ExisteNomeProfissional(TextoEdit(edtNmDiretorClinico).trimmed());
                   })) {
            FCpfDiretorClinico.clear();
            falha(t(u"Diretor Clínico / Gerente / Administrador Inexistente"), tbsModBasico, tbsIdentPrincipal,
                  nullptr);
        }
    }
    // The group's title selects the rule: a title starting with D asks for a clinical director,
    // one with G for a manager or administrator. Changing these captions would switch both checks
    // off.
    const QString titulo = suiGpbDiretorClinico->title().trimmed();
    // Asks whether the person is linked to this establishment, under the key worked out above. The
    // flag selects the occupation rule of the director or of the manager; a database error gives
    // false and so a refusal.
    const auto vinculoValido = [&](bool diretor) {
        return EmLeitura([&] {
            return dmConsultas->VinculoResponsavelValido(chave, FCpfDiretorClinico, diretor);
        });
    };
    // A missing person brings a warning only and the save may go on; a person who is named but not
    // validly linked stops it.
    if (ok && titulo.startsWith(QLatin1Char('D'))) {
        if (Branco(FCpfDiretorClinico))
            aviso(t(u"Diretor Clínico do Estabelecimento não informado"), tbsModBasico, tbsIdentPrincipal);
        else if (!vinculoValido(true))
            falha(t(u"O profissional informado não está mais vinculado ao estabelecimento de saúde, ou o "
                    u"profissional não possui o cbo exigido para Diretor Clínico : CBO \"131205 - DIRETOR DE "
                    u"SERVICOS DE SAUDE\". "),
                  tbsModBasico, tbsIdentPrincipal, nullptr);
    }
    if (ok && titulo.startsWith(QLatin1Char('G'))) {
        if (Branco(FCpfDiretorClinico))
            aviso(t(u"Gerente / Administrador do Estabelecimento não informado"), tbsModBasico, tbsIdentPrincipal);
        else if (!vinculoValido(false))
            falha(t(u"O profissional informado não está mais vinculado ao estabelecimento de saúde, ou o "
                    u"profissional não possui cbo permitido para Gerente / Administrador. "),
                  tbsModBasico, tbsIdentPrincipal, nullptr);
    }

    // The legal representative: all four or none.
    {
        QLineEdit *const representante[] = {edtCpfRepresentanteLegal, edtNmRepresentanteLegal,
                                            edtCargoRepresentanteLegal, edtemailRepresentanteLegal};
        // Name, post or e-mail raise the demand at any time, the CPF alone only while nothing has
        // failed. So a lone name is reported even after an earlier failure, a lone CPF is not.
        const bool algum = !Branco(edtNmRepresentanteLegal) || !Branco(edtCargoRepresentanteLegal) ||
                           !Branco(edtemailRepresentanteLegal) || (ok && !Branco(edtCpfRepresentanteLegal));
        const bool todos = std::none_of(std::begin(representante), std::end(representante),
                                        [](const QLineEdit *e) { return Branco(e); });
        if (algum && !todos)
            falha(t(u"Todas as informações referentes ao Representante Legal devem ser preenchidas."), tbsModBasico,
                  tbsIdentComplementar, edtCpfRepresentanteLegal);
    }
    // The block above tests presence alone; the check digits are verified here, once the set is
    // complete.
    if (ok && !Branco(edtCpfRepresentanteLegal) && !ValidaCPF(TextoEdit(edtCpfRepresentanteLegal).trimmed()))
        falha(t(u"CPF do Representante Legal inválido."), tbsModBasico, tbsIdentComplementar,
              edtCpfRepresentanteLegal);
    if (ok && Branco(edtLogradouro))
        falha(t(u"Logradouro não informado."), tbsModBasico, tbsIdentPrincipal, edtLogradouro);
    if (ok && Branco(edtNoLogradouro))
        falha(t(u"Número do logradouro não informado."), tbsModBasico, tbsIdentPrincipal, edtNoLogradouro);
    if (ok && Branco(edtBairro))
        falha(t(u"Bairro não informado."), tbsModBasico, tbsIdentPrincipal, edtBairro);
    // The sphere must be a real item, because the type rules below compare its text with the full
    // captions, such as "02-ESTADUAL".
    if (ok && !NaLista(cmbEsferaAdm))
        falha(t(u"Esfera administrativa inválida ou não informada."), tbsModBasico, tbsCaracterizacao,
              cmbEsferaAdm);
    if (ok && !NaLista(cmbAtivEnsino))
        falha(t(u"Atividade de ensino não informada."), tbsModBasico, tbsCaracterizacao, cmbAtivEnsino);
    if (ok && !MetaEnsinoCompativel())
        falha(t(u"Para cadastrar o Contrato de Gestão / Metas : \"7001-Hospital de Ensino com contrato de "
                u"gestão\", o estabelecimento deve possuir a Atividade de Ensino e Pesquisa : \"05-Hospital de "
                u"Ensino\"."),
              tbsModBasico, tbsCaracterizacao, cmbAtivEnsino);
    if (ok && !NaLista(cmbNatOrg))
        falha(t(u"Natureza da organização não informada."), tbsModBasico, tbsCaracterizacao, cmbNatOrg);


    // ---- Type, sub-type and sphere ----
    // The codes of the combos' texts, empty when a text is not an item.
    const QString tipo = CodigoCombo(cmbTpUnidade);
    // A blank sub-type is turned into an empty code directly, so the comparisons with "001" and
    // the like cannot match when none is given.
    const QString subTipo = Branco(cmbSubTipoUnidade->currentText()) ? QString() : CodigoCombo(cmbSubTipoUnidade);
    // Upper case makes the comparison with the captions below independent of how the text was
    // typed.
    const QString esfera = cmbEsferaAdm->currentText().toUpper();
    const bool subTipoNaLista = NaLista(cmbSubTipoUnidade);
    if (ok && Branco(cmbTpUnidade->currentText()))
        falha(t(u"Tipo de estabelecimento não informado."), tbsModBasico, tbsIdentPrincipal, cmbTpUnidade);
    if (ok && !NaLista(cmbTpUnidade))
        falha(t(u"Tipo de estabelecimento inválido."), tbsModBasico, tbsIdentPrincipal, cmbTpUnidade);
    // Operation 1 is an inclusion. Types 64 and 67 are closed to new establishments, while one
    // already stored under them can still be altered and saved.
    if (ok && OperacaoAtual() == 1 && tipo == QLatin1String("64"))
        falha(t(u"Não é mais permitido a inclusão do tipo de estabelecimento \"64-CENTRAL DE REGULACAO DE "
                u"SERVICOS DE SAUDE\"."),
              nullptr, nullptr, nullptr);
    if (ok && OperacaoAtual() == 1 && tipo == QLatin1String("67"))
        falha(t(u"Não é mais permitido a inclusão do tipo de estabelecimento \"67-LABORATORIO CENTRAL DE SAUDE "
                u"PUBLICA - LACEN\"."),
              nullptr, nullptr, nullptr);
    // Catches a typed text that is not an item. After it, a sub-type missing from the list can
    // only be a blank one, and the next check decides whether this type allows that.
    if (ok && !Branco(cmbSubTipoUnidade->currentText()) && !subTipoNaLista)
        falha(t(u"Subtipo de Estabelecimento inválido."), tbsModBasico, tbsIdentPrincipal, cmbSubTipoUnidade);
    if (ok && !subTipoNaLista &&
        QStringList({"67", "68", "69", "70", "72", "75", "76", "36", "73", "80"}).contains(tipo))
        falha(t(u"O Subtipo de Estabelecimento deve ser informado para esse Tipo de Estabelecimento."), tbsModBasico,
              tbsIdentPrincipal, cmbSubTipoUnidade);
    // Type 81 is the reverse case: here a listed sub-type is what gets refused.
    if (ok && tipo == QLatin1String("81") && subTipoNaLista)
        falha(t(u"Para o tipo de Estabelecimento \"81-CENTRAL DE REGULACAO DO ACESSO\", não deve ser mais "
                u"informado subtipo."),
              tbsModBasico, tbsIdentPrincipal, cmbSubTipoUnidade);
    // For type 68 the sub-type fixes the sphere: 001 and 002 must be state, 003 and 004 municipal.
    // Other sub-types pass without a sphere rule.
    if (ok && tipo == QLatin1String("68")) {
        if ((subTipo == QLatin1String("001") || subTipo == QLatin1String("002")) &&
            esfera != QLatin1String("02-ESTADUAL"))
            falha(t(u"Para esse Subtipo de Estabelecimento deve ser informado Esfera Administrativa Estadual."),
                  tbsModBasico, tbsCaracterizacao, cmbEsferaAdm);
        else if ((subTipo == QLatin1String("003") || subTipo == QLatin1String("004")) &&
                 esfera != QLatin1String("03-MUNICIPAL"))
            falha(t(u"Para esse Subtipo de Estabelecimento deve ser informado Esfera Administrativa Municipal."),
                  tbsModBasico, tbsCaracterizacao, cmbEsferaAdm);
    }
    if (ok && (tipo == QLatin1String("72") || tipo == QLatin1String("74")) && esfera == QLatin1String("04-PRIVADA"))
        falha(t(u"Para esse Tipo de Estabelecimento deve ser informado Esfera Administrativa Pública."), tbsModBasico,
              tbsCaracterizacao, cmbEsferaAdm);
    // Type 50 is bound to a public sphere for sub-type 001 alone, whereas types 72 and 74 above
    // are bound for each sub-type.
    if (ok && tipo == QLatin1String("50") && subTipo == QLatin1String("001") && esfera == QLatin1String("04-PRIVADA"))
        falha(t(u"Para esse Tipo e Subtipo de Estabelecimento deve ser informado Esfera Administrativa Pública."),
              tbsModBasico, tbsCaracterizacao, cmbEsferaAdm);
    // The look-up comes last in the condition, so it is made for type 80 with sub-type 001 and not
    // otherwise. A failed read gives false, and the establishment is treated as not recognised.
    if (ok && tipo == QLatin1String("80") && subTipo == QLatin1String("001") &&
        !EmLeitura([&] { return dmConsultas->EstabLacenReconhecido(volk); }))
        falha(t(u"Esse estabelecimento não consta na relação de LACEN Reconhecidos, portanto não pode ser Subtipo "
                u"\"001-LABORATÓRIO CENTRAL DE SAÚDE PÚBLICA (LACEN)\"."),
              tbsModBasico, tbsIdentPrincipal, cmbSubTipoUnidade);
    // All three groups need an answer; an index below 0 means nobody has chosen yet.
    if (ok && (rdgFL_ConexaoInternet->ItemIndex() < 0 || rdgFL_TelefoniaFixa->ItemIndex() < 0 ||
               rdgFL_TelefoniaMovel->ItemIndex() < 0))
        falha(t(u"O preenchimento da aba de \"InfraEstrutura de Comunicação e Informática\" é obrigatório."),
              tbsModBasico, tbsInfraEstrutura, nullptr);
    // The first option of the internet group, index 0, is the one that requires a connection type;
    // with another answer the type may stay open.
    if (ok && rdgFL_ConexaoInternet->ItemIndex() == 0 && rdgTP_ConexaoInternet->ItemIndex() < 0)
        falha(t(u"O tipo de conexão deve ser informado."), tbsModBasico, tbsInfraEstrutura, nullptr);

    // ---- Module pages: counts, reference service, responsible people ----
    const auto modulo = [&](QWidget *pagina, QWidget *caracterizacao, const auto &contagens, QLineEdit *documento,
                            QWidget *paginaDocumento, const auto &responsaveis, bool qualquerCaractere,
                            QWidget *formalizacao) {
        for (const Contagem &c : contagens) {
            if (ok && !ContagemValida(this->*c.edit))
                falha(t(c.texto), pagina, caracterizacao, this->*c.edit);
        }
        // The reference service may be a company or a person, so the document is refused only when
        // it is neither a valid CNPJ nor a valid CPF.
        const QString doc = TextoEdit(documento).trimmed();
        if (ok && !doc.isEmpty() && !ValidaCNPJ(doc) && !ValidaCPF(doc))
            falha(t(u"CNPJ/CPF Serviço Referência/Manutenção inválido."), pagina, paginaDocumento, documento);
        // Decides what counts as filled. With qualquerCaractere a name holding one space is
        // filled, so a blank CPF beside it is reported; without it the same pair is blank and is
        // passed over.
        const auto preenchido = [&](const QLineEdit *e) {
            return qualquerCaractere ? !TextoEdit(e).isEmpty() : !Branco(e);
        };
        for (const Responsavel &r : responsaveis) {
            QLineEdit *nome = this->*r.nome;
            QLineEdit *cpf = this->*r.cpf;
            // A pair with both halves blank is in order. Once one half is filled, the name is
            // required first and then a valid CPF.
            if (!ok || (!preenchido(nome) && !preenchido(cpf)))
                continue;
            if (!preenchido(nome))
                falha(t(r.textoNome), pagina, formalizacao, nome);
            else if (!preenchido(cpf) || !ValidaCPF(TextoEdit(cpf).trimmed()))
                falha(t(r.textoCpf), pagina, formalizacao, cpf);
        }
    };
    // The dialysis characteristics page is passed twice because its reference document sits there
    // too; the other two modules have a separate page for it.
    modulo(tbsModDialise, tbsDialiseCaract, kContagensDialise, edtCnpjSrvRefDialise, tbsDialiseCaract,
           kResponsaveisDialise, true, tbsDialiseFormal);
    modulo(tbsModQuimio, tbsQuimioCaract, kContagensQuimio, edtCnpjSrvRefQuimio, tbsQuimioSrvRef,
           kResponsaveisQuimio, false, tbsQuimioFormal);
    modulo(tbsModHemo, tbsHemoCaract, kContagensHemo, edtCnpjSrvRefHemo, tbsHemoSrvRef, kResponsaveisHemo, false,
           tbsHemoFormal);

    // ---- Lists, modules of one type only, mobile units ----
    if (ok) {
        // Compares the VOLK of each cooperative with the establishment's own and stops at the
        // first match, so the box is shown once.
        for (const TCooperativa &c : RegistrosArvore<TCooperativa>(vstCooperativas)) {
            if (c.coop_id == volk.trimmed()) {
                falha(t(u"Você não pode incluir o próprio estabelecimento como cooperativa !"), tbsModCoop, nullptr,
                      nullptr);
                break;
            }
        }
    }
    // The service and classification need one of two things: notifier status, or qualification
    // 2420. The status comes from a look-up, and if that read fails the qualification alone can
    // still satisfy the rule.
    if (ok && ExisteServicoClassificacao(QStringLiteral("149"), QStringLiteral("015")) &&
        !EmLeitura([&] { return dmConsultas->EstabelecimentoNotificante(volk.trimmed()); }) &&
        !ExisteHabilitacao(QStringLiteral("2420")))
        falha(t(u"Para possuir o Serviço \"149-TRANSPLANTE\" com a Classificação \"015-ACOES PARA DOACAO E "
                u"CAPTACAO DE ORGAOS E TECIDOSS\", é necessário que o Estabelecimento seja Notificante e/ou "
                u"possua a Habilitação \"2420-RETIRADA DE ORGAOS E TECIDOS\""),
              tbsModBasico, nullptr, nullptr);
    if (ok && !RegistrosArvore<TUnidadeAcolhimento>(vstUnidadeAcolhimento).isEmpty() && tipo != QLatin1String("70"))
        falha(t(u"Preenchimento do Módulo \"Unidade de Acolhimento\" somente para Estabelecimento do tipo "
                u"\"70-CENTRO DE ATENCAO PSICOSSOCIAL\""),
              tbsUnidadeAcolhimento, tbsUnidAcolIdent, nullptr);

    // The psychosocial block belongs to type 70 and the residential one to
    // type 78: on another type the user may empty it and go on.
    const auto confirmaExclusao = [&](const QString &texto) {
        // True for answer 1 alone; whatever else the box returns keeps the data and stops the
        // save.
        return MensagemPadrao(4, QStringLiteral("ATENÇÃO : \r") + texto) == 1;
    };
    // On consent the block is emptied at once, and it stays empty even if a later check refuses
    // the save. On refusal the page is shown without another box, since the question has already
    // told the reason.
    if (ok && AtencaoPsicossocialInformada() && tipo != QLatin1String("70")) {
        if (confirmaExclusao(t(u"Preenchimento do Módulo \"Atenção Psicossocial\" somente para Estabelecimento do "
                               u"tipo \"70-CENTRO DE ATENCAO PSICOSSOCIAL\". Confirma a exclusão das informações "
                               u"da Aba Psicossocial ? "))) {
            LimpaAtencaoPsicossocial();
        } else {
            MostraPagina(pageCtrlModulos, tbsAtencaoPsicossocial, tbsAtenPsicoCaract);
            ok = false;
        }
    }
    // Asks again whether the block is filled, because the step above may just have emptied it. A
    // failure here merely brings the page forward and adds no text of its own.
    if (ok && AtencaoPsicossocialInformada() && !ValidaAtencaoPsicossocial()) {
        MostraPagina(pageCtrlModulos, tbsAtencaoPsicossocial, tbsAtenPsicoCaract);
        ok = false;
    }
    // Regional units make no sense without the block itself. This also catches units left in the
    // list after the block has been emptied on another type.
    if (ok && !AtencaoPsicossocialInformada() &&
        !RegistrosArvore<TUnidRegional_Aten_Psico>(vstUnidRegional_Aten_Psico).isEmpty())
        falha(t(u"Módulo \"Atenção Psicossocial\" não cadastrado e Unidade Regional cadastrada"),
              tbsAtencaoPsicossocial, tbsAtenPsicoCaract, nullptr);
    // Repeats the pattern of the psychosocial block for type 78: offer to empty it, validate what
    // remains, then refuse regional units without a block.
    if (ok && RegimeResidencialInformado() && tipo != QLatin1String("78")) {
        if (confirmaExclusao(t(u"Preenchimento do Módulo \"Regime Residencial\" somente para Estabelecimento do "
                               u"tipo \"78-UNIDADE DE ATENÇÃO EM REGIME RESIDENCIAL\". Confirma a exclusão das "
                               u"informações da Aba Regime Residencial ? "))) {
            LimpaRegimeResidencial();
        } else {
            MostraPagina(pageCtrlModulos, tbsRegimeResidencial, tbsRegimeCaract);
            ok = false;
        }
    }
    if (ok && RegimeResidencialInformado() && !ValidaRegimeResidencial()) {
        MostraPagina(pageCtrlModulos, tbsRegimeResidencial, tbsRegimeCaract);
        ok = false;
    }
    if (ok && !RegimeResidencialInformado() &&
        !RegistrosArvore<TUnidRegional_RegimeResid>(vstUnidRegional_RegimeResid).isEmpty())
        falha(t(u"Módulo \"Regime Residencial\" não cadastrado e Unidade Regional cadastrada"), tbsRegimeResidencial,
              tbsRegimeCaract, nullptr);

    // An active vessel needs service 103 with classification 005 or 011; either one is enough, so
    // the failure requires both to be missing.
    if (ok && ExisteEmbarcacaoAtiva() && !ExisteServicoClassificacao(QStringLiteral("103"), QStringLiteral("005")) &&
        !ExisteServicoClassificacao(QStringLiteral("103"), QStringLiteral("011")))
        falha(t(u"Campo \"N° Identificador da Embarcação na Marinha do Brasil\" (Aba SAMU 192) informado sem "
                u"Serviço \"103-ATENDIMENTO MÓVEL DE URGÊNCIAS\", \r") +
                  t(u"Classificação : \"005-UNIDADE DE SUPORTE BÁSICO DE VIDA: EQUIPE EMBARCAÇÃO\" \r") +
                  t(u"ou \"011-UNIDADE DE SUPORTE AVANÇADO DE VIDA: EQUIPE EMBARCAÇÃO\""),
              nullptr, nullptr, nullptr);
    // An active aircraft has a single matching classification, 012 of the same service.
    if (ok && ExisteAeronaveAtiva() && !ExisteServicoClassificacao(QStringLiteral("103"), QStringLiteral("012")))
        falha(t(u"Campo \"Prefixo da Aeronave\" (Aba SAMU 192) informado sem Serviço \"103-ATENDIMENTO MÓVEL DE "
                u"URGÊNCIAS\", \r") +
                  t(u"Classificação : \"012-EQUIPE AEROMEDICO\""),
              nullptr, nullptr, nullptr);
    // Both lists are open to type 75, and to type 05 when it has service 160. Type 05 without that
    // service, or any other type, must have both lists empty.
    if (ok &&
        (!RegistrosArvore<TPontoTelessaude>(vstPontoTelessaude).isEmpty() ||
         !RegistrosArvore<TOrganizacaoParceira>(vstOrganizacaoParceira).isEmpty()) &&
        FTipoUnidade != QLatin1String("75") &&
        !(FTipoUnidade == QLatin1String("05") && ExisteServicoEspecializado(QStringLiteral("160"))))
        falha(t(u"Informações na aba de \"Vinc. Pontos Telessaúde\" e \"Organizações Parceiras\" só podem ser "
                u"cadastradas para Estab do tipo 75, \r") +
                  t(u" ou Estab do tipo 05 com Serviço 160 - TELECONSULTORIA."),
              nullptr, nullptr, nullptr);
    // True when no check has failed; warnings and blocks emptied with the user's consent do not
    // change it.
    return ok;
}
