/*
 * Runs the library's calls: individual consistency checks, individual warnings, and the two
 * windows with their reports. Each call builds its own data modules, which set the globals dmMain
 * and dmConsultas, and passes one or more gates before its worker or window runs. Clean-up hangs
 * on local objects destroyed in reverse order, so the lock row is deleted while the modules still
 * exist; TModulos must therefore stay declared first. Exceptions end here: the checks answer
 * false, just as for a refused gate, and the windows simply finish.
 */
#include "uRozoroveExecuta.h"

#include "uAcompanhaRozorove.h"
#include "uControleAdvert.h"
#include "uControleConsist.h"
#include "uControleRozorove.h"
#include "uJanelasRozorove.h"
#include "uMensagens.h"
#include "uRelatoriosConsist.h"
#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QApplication>
#include <QProgressBar>

#include <functional>
#include <memory>

namespace {

const QString kInicioConsistencia = QStringLiteral("INÍCIO DA CONSISTÊNCIA  AGUARDE ...");
const QString kInicioAdvertencia = QStringLiteral("INÍCIO DA ADVERTÊNCIA  AGUARDE ...");
const QString kDadosIncompletos = QStringLiteral("Passagem de Dados Incompleta");

// The library's data modules of one call: made at the start and freed at
// the end, the query module before the main one. A main module that
// cannot connect asks the host to end; the call goes on unconnected and
// its first statement fails.
class TModulos {
public:
    TModulos()
    {
        m_main = std::make_unique<TdmMain>(TdmMain::TCriacao::Biblioteca);
        // Set before DataModuleCreate runs, so code reached from there already finds the module.
        dmMain = m_main.get();
        bool conectado = false;
        try {
            conectado = m_main->DataModuleCreate();
        } catch (...) {
            conectado = false;
        }
        // A refused connection and an exception take the same path from here on.
        if (!conectado)
            SolicitaTerminoAplicacao();
        // Made even without a connection, so that dmConsultas is not null for the code that
        // follows; only its DataModuleCreate depends on the connection.
        m_consultas = std::make_unique<TdmConsultas>(*m_main);
        dmConsultas = m_consultas.get();
        try {
            if (conectado)
                m_consultas->DataModuleCreate();
        } catch (...) {
            // The manager record only captions the reports.
        }
    }
    ~TModulos()
    {
        // The query module was built on a reference to *m_main, so freeing the main module first
        // would leave it with a dangling one.
        m_consultas.reset();
        dmConsultas = nullptr;
        m_main.reset();
        dmMain = nullptr;
    }
    TModulos(const TModulos &) = delete;
    TModulos &operator=(const TModulos &) = delete;

private:
    std::unique_ptr<TdmMain> m_main;
    std::unique_ptr<TdmConsultas> m_consultas;
};

// The progress window of a run: created with the modules, shown when the
// run starts, closed and freed at the end.
class TAcompanhamento {
public:
    TAcompanhamento()
    {
        // Without a QApplication no widget can exist; m_janela then stays null, Mostra and Fecha
        // do nothing, and the workers get null for the bar and the label.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            m_janela = std::make_unique<TFrmAcompanhaRozorove>();
            FrmAcompanhaRozorove = m_janela.get();
        }
    }
    ~TAcompanhamento()
    {
        // Covers the early returns and exceptions that skip the explicit Fecha; closing a second
        // time does no harm. The global is cleared before m_janela is freed, since members are
        // destroyed after this body.
        Fecha();
        FrmAcompanhaRozorove = nullptr;
    }
    TAcompanhamento(const TAcompanhamento &) = delete;
    TAcompanhamento &operator=(const TAcompanhamento &) = delete;

    void Mostra(const QString &texto)
    {
        if (m_janela)
            m_janela->Mostra(texto);
    }
    void Fecha()
    {
        if (m_janela)
            m_janela->close();
    }
    QProgressBar *Barra() const { return m_janela ? m_janela->ProgressBar1 : nullptr; }
    QLabel *Rotulo() const { return m_janela ? m_janela->Edit1 : nullptr; }

private:
    std::unique_ptr<TFrmAcompanhaRozorove> m_janela;
};

// The finally step of the workers that delete this machine's lock row.
class TRemoveBloqueio {
public:
    ~TRemoveBloqueio()
    {
        // An exception leaving a destructor would terminate the program, so a failed deletion is
        // dropped here.
        try {
            ExcluiMaquinaLogConsist();
        } catch (...) {
        }
    }
};

// Tells the user itself, so callers only have to return false. A key of blanks counts as empty: "
// " gives true, "12 " gives false.
bool ChaveVazia(const QString &chave)
{
    if (!chave.trimmed().isEmpty())
        return false;
    MensagemSimples(kDadosIncompletos);
    return true;
}

// Only the key of the caller's record is used; the other fields come from the database. It needs a
// live TModulos, because dmConsultas is used without a test.
TEstabelecimento Recarrega(const QString &chave)
{
    return dmConsultas->BuscaEstabelecimento(chave.trimmed());
}

// The frame of the two windows: the window shown modally between the lock
// and message-table gates, its choice read when it closes (`le`, with the
// window's modal result), then a printing phase on new modules that prints
// what the user chose (`imprime`).
template <class Janela>
void AbreJanela(Janela *&global, const std::function<void(Janela &, int)> &le, const std::function<void()> &imprime)
{
    {
        // This block ends before printing starts, so the window and its modules are gone by then.
        TModulos modulos;
        std::unique_ptr<Janela> janela;
        try {
            janela = std::make_unique<Janela>();
            global = janela.get();
            // Declared inside the try, so the lock row is deleted before the window and the
            // modules are destroyed.
            TRemoveBloqueio remove;
            if (!ExisteMaquinaLogConsist()) {
                GravaMaquinaLogConsist();
                if (VerificaTabelaMensagens()) {
                    const int resultado = janela->exec();
                    // The window dies with this block, so `le` must copy out whatever `imprime`
                    // will need.
                    le(*janela, resultado);
                }
            }
        } catch (...) {
        }
        // Cleared while the window still exists, so the global never points to a freed one.
        // Control gets here after a refused gate or an exception too, and the printing phase then
        // works with the initial values of the captured variables.
        global = nullptr;
    }
    // The printing phase holds the lock row while it runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TModulos modulos;
        TRemoveBloqueio remove;
        // Unlike in the window phase, a lock row already present does not stop the printing; it
        // only saves writing one.
        if (!ExisteMaquinaLogConsist())
            GravaMaquinaLogConsist();
        // The wait cursor covers just the set-up, so the preview opens with the normal one.
        QApplication::restoreOverrideCursor();
        imprime();
    } catch (...) {
        // Needed when the set-up throws before the restore above, which would leave the wait
        // cursor on.
        QApplication::restoreOverrideCursor();
        return;
    }
}

} // namespace

bool ExecutaRozoroveEstabIndiv(TEstabelecimento estabelecimento)
{
    bool resultado = false;
    try {
        TModulos modulos;
        TAcompanhamento acompanhamento;
        TRemoveBloqueio remove;
        // Comes before the lock row is written, so a base without the warning run is turned away
        // first.
        if (!ExisteVersaoAdvertencia()) {
            MensagemDialogo(QStringLiteral("RODE A ADVERTÊNCIA"),
                            QStringLiteral("Na Primeira consistência realizada após atualização de  versão ou "
                                           "recuperação de base de outra versão, torna-se obrigatório   rodar a "
                                           "advertência Completa"));
            return false;
        }
        if (ExisteMaquinaLogConsist())
            return false;
        GravaMaquinaLogConsist();
        // From here on the lock row is written, and the early returns below rely on `remove` to
        // delete it.
        if (!ExisteVersaoLogConsist()) {
            MensagemDialogo(QStringLiteral("CONSISTA A BASE COMPLETA"),
                            QStringLiteral("Na Primeira consistência realizada após atualização de  versão ou "
                                           "recuperação de base de outra versão, torna-se obrigatório consistir  "
                                           "todos os dados da base de dados ou seja opção Todos e Completa"));
            return false;
        }
        acompanhamento.Mostra(kInicioConsistencia);
        if (!VerificaTabelaMensagens())
            return false;
        if (ChaveVazia(estabelecimento.unidade_id))
            return false;
        const TEstabelecimento recarregado = Recarrega(estabelecimento.unidade_id);
        // Any non-blank reason marks the establishment as disabled. The test needs the reloaded
        // record, since the caller's copy may be out of date.
        if (!recarregado.cd_motivo_desab.trimmed().isEmpty()) {
            MensagemDialogo(QStringLiteral("CONSISTÊNCIA"),
                            QStringLiteral("Não é permitido executar consistência individual  de estabelecimento "
                                           "desabilitado "));
            return false;
        }
        // The empty TEquipe is what sets this call apart from ExecutaRozoroveEquipe, which hands
        // its team to the same worker.
        resultado = RozoroveEstabIndividual(recarregado, acompanhamento.Barra(), acompanhamento.Rotulo(), TEquipe());
        acompanhamento.Fecha();
    } catch (...) {
        return false;
    }
    return resultado;
}

bool ExecutaRozoroveEquipe(TEquipe equipe)
{
    bool resultado = false;
    try {
        TModulos modulos;
        TAcompanhamento acompanhamento;
        TRemoveBloqueio remove;
        if (ExisteMaquinaLogConsist())
            return false;
        // This call has no version gates; the lock row and the message table are what it checks
        // before the key.
        GravaMaquinaLogConsist();
        acompanhamento.Mostra(kInicioConsistencia);
        if (!VerificaTabelaMensagens())
            return false;
        if (ChaveVazia(equipe.unidade_id))
            return false;
        const TEstabelecimento recarregado = Recarrega(equipe.unidade_id);
        // Only the establishment is reloaded; the team goes to the worker as the caller gave it.
        resultado = RozoroveEstabIndividual(recarregado, acompanhamento.Barra(), acompanhamento.Rotulo(), equipe);
        acompanhamento.Fecha();
    } catch (...) {
        return false;
    }
    return resultado;
}

bool ExecutaRozoroveProfIndiv(TProfissional profissional)
{
    bool resultado = false;
    try {
        TModulos modulos;
        TRemoveBloqueio remove;
        if (ExisteMaquinaLogConsist())
            return false;
        GravaMaquinaLogConsist();
        if (!VerificaTabelaMensagens())
            return false;
        // The professional is used as received, without the key test and the reload that
        // ExecutaAdverteProfIndiv does.
        resultado = RozoroveProfIndividual(profissional);
        // Whatever they find, the worker's answer is the professional's.
        TArraytrprax02 criticas;
        dmMain->RozoroveVinculosEquipes(criticas);
        // Emptied so that the second check does not start with the rows of the first. The rows of
        // both are dropped here, but an exception in either still turns the answer into false.
        criticas = TArraytrprax02();
        dmMain->RozoroveServicosTerceirizados(criticas);
    } catch (...) {
        return false;
    }
    return resultado;
}

bool ExecutaAdverteEstabIndiv(TEstabelecimento estabelecimento)
{
    bool resultado = false;
    try {
        TModulos modulos;
        TAcompanhamento acompanhamento;
        // It never writes the lock row, but its end removes one.
        TRemoveBloqueio remove;
        // Shown before the gates, so a refused call may flash the window until the destructor
        // closes it.
        acompanhamento.Mostra(kInicioAdvertencia);
        if (!VerificaTabelaMensagens())
            return false;
        if (ChaveVazia(estabelecimento.unidade_id))
            return false;
        // No test for a disabled establishment follows, so warnings also run on one that the
        // individual consistency refuses.
        const TEstabelecimento recarregado = Recarrega(estabelecimento.unidade_id);
        resultado = AdverteEstabIndividual(recarregado, acompanhamento.Barra(), acompanhamento.Rotulo());
        acompanhamento.Fecha();
    } catch (...) {
        return false;
    }
    return resultado;
}

bool ExecutaAdverteProfIndiv(TProfissional profissional)
{
    bool resultado = false;
    try {
        // No TRemoveBloqueio here: this call neither reads, writes nor deletes the lock row.
        TModulos modulos;
        TAcompanhamento acompanhamento;
        acompanhamento.Mostra(kInicioAdvertencia);
        if (!VerificaTabelaMensagens())
            return false;
        if (ChaveVazia(profissional.prof_id))
            return false;
        TProfissional recarregado;
        // Fills `recarregado` in place, and the worker sees that record instead of the caller's.
        dmConsultas->LeProfissionalPorId(profissional.prof_id.trimmed(), recarregado);
        resultado = AdverteProfIndividual(recarregado);
        acompanhamento.Fecha();
    } catch (...) {
        return false;
    }
    return resultado;
}

void ExecutaAbreFormConsist()
{
    // Lives outside AbreJanela so that the choice survives the window. The modal result is
    // ignored, because Impressao itself says whether and what to print.
    TImpressao impressao;
    AbreJanela<TfrmRozorovencia>(
        frmRozorovencia, [&impressao](TfrmRozorovencia &janela, int) { impressao = janela.Impressao; },
        [&impressao] {
            ImprimeRelatorioRozorovencia(impressao.TipoImpressao, impressao.Imprime, impressao.Campo2,
                                         impressao.Campo3, impressao.Campo4, impressao.Campo5, impressao.Campo1,
                                         impressao.Parametros);
        });
}

void ExecutaAbreFormadvert()
{
    // Filled when the window closes and read in the printing phase; 0 stands until then.
    int resultado = 0;
    QString filtro, chave;
    TParametrosSql parametros;
    AbreJanela<TfrmAdvertencia>(
        frmAdvertencia,
        [&](TfrmAdvertencia &janela, int r) {
            resultado = r;
            filtro = janela.TextoFiltro;
            parametros = janela.ParametrosFiltro;
            chave = janela.ChaveEstabelecimento();
        },
        [&] {
            // mrOk prints by the filter. mrIniciar prints the whole base when `chave` is empty,
            // otherwise the one establishment, without a header line. Other results print nothing.
            if (resultado == mrOk)
                ImprimeRelatorioAdvertenciaFiltro(filtro, parametros, QStringLiteral("FILTRO ESPECÍFICO"));
            else if (resultado == mrIniciar && chave.isEmpty())
                ImprimeRelatorioAdvertencia(QStringLiteral("TODOS"), QString(), QString(),
                                            QStringLiteral("TODOS ESTABELECIMENTOS"));
            else if (resultado == mrIniciar)
                ImprimeRelatorioAdvertencia(QStringLiteral("MOD_BAS"), chave, QString(), QString());
        });
}
