// The consistency, warning and print commands of the establishment editor.
// The two library commands hand the establishment shown to the consistency
// library through the program's bridge; the library reloads it from the
// database by its key, writes its findings and the movement status itself.
// The print command is wired with the module reports that it launches.
#include "uModBasico.h"

#include "UDistDllCons.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uImprimeFichas.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The lock both library commands run under: it keeps other stations from
// starting exclusive functions and editors everywhere from writing while
// the library checks.
constexpr int kFuncaoConsistencia = 3003000;

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// The end of a command once its gates passed, on every path: the flag
// cleared, the command's button back, the first pages in front and the
// lock removed.
class TFimComando {
public:
    TFimComando(TfrmModBasico &f, QToolButton *botao) : m_f(f), m_botao(botao) {}
    ~TFimComando()
    {
        m_f.FExecutandoComando = false;
        m_f.paToolbar->setEnabled(true);
        m_botao->setEnabled(true);
        m_f.pageCtrlModulos->setCurrentIndex(0);
        m_f.pgCtrlModBas->setCurrentIndex(0);
        if (dmMain)
            dmMain->BloqueiaFuncao(kFuncaoConsistencia, 3);
    }
    TFimComando(const TFimComando &) = delete;
    TFimComando &operator=(const TFimComando &) = delete;

private:
    TfrmModBasico &m_f;
    QToolButton *m_botao;
};

} // namespace

void TfrmModBasico::LigaEventosComandos()
{
    connect(toolBtnAux2, &QToolButton::clicked, this, [this] { toolBtnAux2Click(); });
    connect(toolBtnAux3, &QToolButton::clicked, this, [this] { toolBtnAux3Click(); });
    connect(suiBtnVisRl, &QToolButton::clicked, this, [this] { suiBtnVisRlClick(); });
}

void TfrmModBasico::AtualizaBotoesEstabelecimento()
{
    const bool carregado = !FEstabelecimento.unidade_id.trimmed().isEmpty();
    for (QToolButton *b : {suiBtnVisRl, toolBtnAux1, toolBtnAux2, toolBtnAux3, toolBtnAux4, toolBtnAux5})
        b->setEnabled(carregado);
}

void TfrmModBasico::suiBtnVisRlClick()
{
    ImprimeModuloAtivo();
}

void TfrmModBasico::ImprimeModuloAtivo()
{
    const QString unidade = FEstabelecimento.unidade_id;
    if (unidade.trimmed().isEmpty())
        return;
    // The access right to print is read once for the command.
    const bool permite = dmMain && dmMain->TemAcesso(1001005);
    QWidget *pagina = pageCtrlModulos->currentWidget();
    if (pagina == tbsModBasico)
        ImprimeRlModBasico(unidade, QString(), QString(), FEstabelecimento.nome_fanta, true, permite);
    else if (pagina == tbsModConjunto)
        ImprimeRlModConjunto(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsModEquip)
        ImprimeRlModEquip(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsModLeitos)
        ImprimeRlLeitos(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsModDialise)
        ImprimeRlDialise(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsModQuimio)
        ImprimeRlQuimio(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsModHemo)
        ImprimeRlHemo(unidade, QString(), QString(), true, permite);
    else if (pagina == tbsResTerapeutica)
        ImprimeRlResidenciaTerap(unidade, QString(), QString(), true, permite);
    // The other pages have no sheet.
}

void TfrmModBasico::toolBtnAux2Click()
{
    ExecutaComandoBiblioteca(true);
}

void TfrmModBasico::toolBtnAux3Click()
{
    ExecutaComandoBiblioteca(false);
}

void TfrmModBasico::ExecutaComandoBiblioteca(bool Consistencia)
{
    // 1. Nothing to check without an establishment.
    if (FEstabelecimento.unidade_id.trimmed().isEmpty() || !dmMain || !dmConsultas)
        return;

    // 2. The consistency needs a current web reference base of the mobile
    // emergency units.
    if (Consistencia) {
        QString texto;
        if (!dmConsultas->VerificaAtualizacaoBaseWeb(QStringLiteral("03"), texto)) {
            MensagemPadrao(3, texto);
            return;
        }
    }

    // 3. The gates, in order; the first refusal ends the command with no
    // lock held.
    FExecutandoComando = dmConsultas->SemLogRozorovEstacao();
    if (!FExecutandoComando) {
        MensagemPadrao(3, kAtencao
                              + (Consistencia
                                     ? QStringLiteral("Já existe uma janela de consistência em aberto.")
                                     : QStringLiteral("Já existe uma janela de advertência ou consistência em aberto.")));
        return;
    }
    FExecutandoComando = dmMain->SemaforoLivre();
    if (!FExecutandoComando) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Banco de dados bloqueado por outro usuário no momento."));
        return;
    }
    FExecutandoComando = dmMain->BloqueiaFuncao(kFuncaoConsistencia, 1);
    if (!FExecutandoComando) {
        MensagemPadrao(2, QStringLiteral("Falha ao obter acesso exclusivo ao banco de dados."));
        return;
    }

    // 4. From here on the end step runs whatever happens.
    QToolButton *botao = Consistencia ? toolBtnAux2 : toolBtnAux3;
    const TFimComando fim(*this, botao);
    botao->setEnabled(false);

    // 5. The establishment is saved first while it is being edited.
    bool executa = true;
    switch (OperacaoAtual()) {
    case 0:
        executa = false;
        break;
    case 4:
        // The check runs on the stored data.
        break;
    default: {
        // An establishment not stored yet is saved as an inclusion (its
        // provisional key names no row a rewrite could find) and becomes
        // an alteration once stored; a stored one is saved as an
        // alteration. Either way the user goes on editing the
        // establishment just examined.
        const bool inclusao = OperacaoAtual() == 1;
        if (!inclusao)
            DefineOperacao(2);
        const bool gravado =
            MensagemPadrao(4, QStringLiteral("Para executar este procedimento seus dados precisam ser verificados e "
                                             "gravados.\rProsseguir ?"))
                == 1
            && ValidaRegistro() && GravaRegistro(false);
        if (!gravado) {
            FExecutandoComando = false;
            executa = false;
        } else if (inclusao) {
            DefineOperacao(2);
            // A further save rewrites the row now stored under this key.
            FUnidadeIdCarregada = FEstabelecimento.unidade_id;
            FVolkCarregado = edtNoVolk->text().trimmed();
            FMunicipioCarregado = edtCdMun->text().trimmed();
        }
        break;
    }
    }
    if (!executa)
        return;

    // 6. The run, with the whole toolbar disabled so that no second
    // command starts while the library works.
    paToolbar->setEnabled(false);
    QString status;
    if (Consistencia) {
        MostraStatusMov(QStringLiteral("7"), QString());
        status = ChamaRozoroveEstabIndiv(FEstabelecimento) ? QStringLiteral("2") : QStringLiteral("1");
        if (dmConsultas->ExisteCritica0500(FEstabelecimento.unidade_id, QString()))
            MensagemPadrao(3, kAtencao
                                  + QStringLiteral("Neste VOLK existem Equipes com profissionais lançados "
                                                   "simultaneamente em Equipes de outro(s) estabelecimento(s) ainda "
                                                   "não consistidos (critica 0500). Para consistir este VOLK é "
                                                   "necessário executar a Consistência Completa."));
    } else {
        ChamaAdverteEstabIndiv(FEstabelecimento);
    }

    // 7. The status as the library reported it (display only: the library
    // wrote the movement status itself).
    QCoreApplication::processEvents();
    if (Consistencia)
        MostraStatusMov(status, QString());
    paToolbar->setEnabled(true);
}
