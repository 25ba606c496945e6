// The update pair and the read restart of the registry database, which every
// reader and writer of the system goes through; the same for the postal-code
// database; the history mode that turns them to the history database; the
// switch of the query module's queries; the competence state.
#include "uDmMain.h"

#include "uDmConsultas.h"
#include "uLogErro.h"

namespace {

// Selector of AlternaBaseConsultas that binds the queries to the history.
constexpr int kSeletorHistorico = 456;

} // namespace

bool TdmMain::IniciaTransacao(QString &usuario)
{
    usuario = m_usuarioAtual;
    m_erroInicio.clear();
    try {
        // Beginning a write ends the transaction that is the connection's
        // default at that moment: on the registry the read transaction, once
        // per run; on the history at every write, since FinalizaTransacao
        // gives it its read transaction back.
        db::Transaction *&padrao = m_modoHistorico ? m_padraoHistorico : m_padraoMain;
        db::Transaction &atualizacao = m_modoHistorico ? ibtHistoricoUpd : ibtUpdates;
        if (padrao->active())
            padrao->rollback();
        padrao = &atualizacao;
        // An update transaction begun and never finished is discarded: a
        // writer called inside another write must join the caller's instead.
        if (atualizacao.active())
            atualizacao.rollback();
        atualizacao.start();
    } catch (const db::Error &e) {
        m_erroInicio = e.message();
        usuario.clear();
        return false;
    }
    return true;
}

void TdmMain::FinalizaTransacao(bool confirma)
{
    // Raises when the commit or the rollback fails: callers call it outside
    // their statement guard.
    const bool historico = m_modoHistorico;
    db::Transaction &atualizacao = historico ? ibtHistoricoUpd : ibtUpdates;
    const bool ativa = atualizacao.active();
    if (ativa) {
        if (confirma)
            atualizacao.commit();
        else
            atualizacao.rollback();
    }
    if (historico)
        m_padraoHistorico = &ibtHistoricoCons;
    // A rollback with nothing begun has nothing to undo. A commit with
    // nothing begun in this mode wrote nothing: the pairing was broken (the
    // mode changed between the begin and the end, or the begin failed
    // unseen), and the rows the caller wrote, if any, are in the other
    // database's transaction, which the next begin there discards. It fails
    // as a commit that fails, and the log says what it found.
    if (ativa || !confirma)
        return;
    db::Transaction &outra = historico ? ibtUpdates : ibtHistoricoUpd;
    QString texto = QStringLiteral("Confirmação sem transação de atualização ativa no modo %1")
                        .arg(historico ? QStringLiteral("histórico") : QStringLiteral("cadastro"));
    if (outra.active())
        texto += QStringLiteral("; a do %1 está ativa")
                     .arg(historico ? QStringLiteral("cadastro") : QStringLiteral("histórico"));
    GravaLogErro(QStringLiteral("uDmMain - FinalizaTransacao - 001 - ") + texto);
    throw db::Error(texto);
}

bool TdmMain::EncerraGravacao(bool ok, const QString &codigo)
{
    try {
        FinalizaTransacao(ok);
    } catch (const db::Error &e) {
        GravaLogErro(codigo + e.message());
        return false;
    }
    return ok;
}

bool TdmMain::DesfazGravacao(const QString &codigo, const db::Error &erro)
{
    GravaLogErro(codigo + erro.message());
    try {
        FinalizaTransacao(false);
    } catch (const db::Error &) {
        // Left to the next begin, which discards it.
    }
    return false;
}

bool TdmMain::ReiniciaConsulta(bool reinicia)
{
    db::Transaction &leitura = m_modoHistorico ? ibtHistoricoCons : ibtConsultas;
    // A held read stays as it is; one that died meanwhile begins again.
    if (m_consultaRetida > 0) {
        try {
            if (reinicia && !leitura.active())
                leitura.start();
        } catch (const db::Error &) {
            return false;
        }
        return true;
    }
    try {
        // Nothing is written in the read transaction: ending it is a rollback.
        if (leitura.active())
            leitura.rollback();
        if (reinicia)
            leitura.start();
    } catch (const db::Error &) {
        return false;
    }
    return true;
}

bool TdmMain::RetemConsulta(bool retem)
{
    if (retem) {
        if (m_consultaRetida > 0) {
            ++m_consultaRetida;
            return ReiniciaConsulta(true);
        }
        const bool ok = ReiniciaConsulta(true);
        ++m_consultaRetida;
        return ok;
    }
    if (m_consultaRetida == 0)
        return true;
    if (--m_consultaRetida > 0)
        return true;
    return ReiniciaConsulta(false);
}

bool TdmMain::ConsultaAtiva()
{
    return ibtConsultas.active();
}

QString TdmMain::RetornaUsuario() const
{
    return m_usuarioAtual;
}

void TdmMain::RetornaUsuario(QString &usuario) const
{
    usuario = m_usuarioAtual;
}

void TdmMain::DefineUsuario(const QString &usuario)
{
    m_usuarioAtual = usuario;
}

void TdmMain::DefineUsuarioAtual(const QString &usuario)
{
    m_usuarioAtual = usuario;
}

bool TdmMain::IniciaTransacaoCep(QString &usuario)
{
    usuario = m_usuarioAtual;
    try {
        if (ibTCep.active())
            ibTCep.rollback();
        ibTCep.start();
    } catch (const db::Error &) {
        usuario.clear();
        return false;
    }
    return true;
}

void TdmMain::FinalizaTransacaoCep(bool confirma)
{
    if (!ibTCep.active())
        return;
    if (confirma)
        ibTCep.commit();
    else
        ibTCep.rollback();
}

bool TdmMain::ReiniciaConsultaCep(bool reinicia)
{
    try {
        if (ibTCep.active())
            ibTCep.rollback();
        if (reinicia)
            ibTCep.start();
    } catch (const db::Error &) {
        return false;
    }
    return true;
}

void TdmMain::DefineModoHistorico(bool modo)
{
    m_modoHistorico = modo && ibDbHistorico.connected();
}

bool TdmMain::AlternaBaseConsultas(int seletor)
{
    // The query module is created after this one; before it exists there is
    // nothing to bind.
    if (!dmConsultas)
        return true;
    TdmConsultas &c = *dmConsultas;
    const bool historico = seletor == kSeletorHistorico;
    db::Database &bd = historico ? ibDbHistorico : ibDbMain;
    db::Transaction &tr = historico ? ibtHistoricoCons : ibtConsultas;
    for (db::Query *q : {&c.qryConsulta1, &c.qryConsulta2, &c.qryConsulta3, &c.qryConsulta4, &c.QryCons,
                         &c.qryConsultaRl1, &c.qryConsultaRl2, &c.qryConsultaRl3, &c.qryConsUpdate,
                         &c.qryConsultaMun, &c.qryConsultaAux, &c.QryUpdate1}) {
        q->close();
        q->setDatabase(&bd);
        q->setTransaction(&tr);
    }
    c.IBScript1 = std::make_unique<db::Script>(&bd, &tr);
    return true;
}

void TdmMain::RetornaCompetenciaHistorico(QString &competencia) const
{
    competencia = m_competenciaHistorico;
}

void TdmMain::DefineCompetenciaHistorico(const QString &competencia)
{
    m_competenciaHistorico = competencia;
}

void TdmMain::RetornaCompetenciaFechada(QString &competencia) const
{
    competencia = m_competenciaFechada;
}

void TdmMain::DefineCompetenciaFechada(const QString &competencia)
{
    m_competenciaFechada = competencia;
}

void TdmMain::RetornaCompetenciaAberta(QString &competencia) const
{
    competencia = m_competenciaAberta;
}

void TdmMain::DefineCompetenciaAberta(const QString &competencia)
{
    m_competenciaAberta = competencia;
}

void TdmMain::DefineJanelaProcesso(QWidget *janela)
{
    m_janelaProcesso = janela;
}

void TdmMain::DefineDadosAlterados(bool alterados)
{
    m_dadosAlterados = alterados;
}
