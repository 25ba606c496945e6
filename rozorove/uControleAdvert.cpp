#include "uControleAdvert.h"
#include "uRelatoriosConsist.h"

#include "uControleConsist.h"
#include "uLoteConsist.h"
#include "uRegras.h"
#include "uRozoroveBase.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <stdexcept>

namespace {

// The warnings window while it is open, its pending close and its loop bar.
TJanelaLote g_janela;
QPointer<QProgressBar> g_barraLoop;

QString VersaoAdvertencia()
{
    return QLatin1Char('A') + QLatin1String(kVersaoRozorove);
}

} // namespace

void MontaAdvertencia(const QString &unidadeId, const QString &nomeMod, const QString &campo, const QString &codigo,
                      const QString &identifica, const QString &unidadeNo, TTRPRAX05 &advertencia)
{
    advertencia.unidade_id = unidadeId;
    advertencia.nome_mod = nomeMod;
    advertencia.campo = campo;
    advertencia.status = QStringLiteral("1");
    advertencia.ocorrencia = codigo;
    advertencia.identifica = identifica;
    advertencia.unidade_no = unidadeNo;
}

bool InsereAdvertencia(const TTRPRAX05 &a)
{
    return InsereLinhaConsist("trprax05", a);
}

void DefineJanelaAdvertencia(QDialog *janela, QProgressBar *prgLoop)
{
    g_janela.Define(janela);
    g_barraLoop = prgLoop;
}

bool FechamentoJanelaAdvertenciaSolicitado()
{
    return g_janela.FechamentoSolicitado();
}

QProgressBar *BarraLoopAdvertencia()
{
    return g_barraLoop;
}

bool ExcluiAdvertenciasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &profId,
                                 const QString &unidadeId)
{
    QString condicao;
    TParametrosSql parametros;
    const auto porUnidade = [&] { parametros << qMakePair(QStringLiteral("unidade_id"), QVariant(unidadeId)); };
    if (estabelecimentos && profissionais && !umObjeto) {
        condicao = QString();
    } else if (estabelecimentos && !profissionais && !umObjeto) {
        condicao = QStringLiteral(" where nome_mod = 'MOD_BAS' or unidade_id = ''");
    } else if (!estabelecimentos && profissionais && !umObjeto) {
        condicao = QStringLiteral(" where nome_mod = 'MOD_PROF'");
    } else if (estabelecimentos && umObjeto) {
        condicao = QStringLiteral(" where unidade_id = :unidade_id");
        porUnidade();
    } else if (profissionais && umObjeto && profId.isEmpty()) {
        condicao = QStringLiteral(" where nome_mod = 'MOD_PROF' and unidade_id = :unidade_id");
        porUnidade();
    } else if (profissionais && umObjeto) {
        condicao = QStringLiteral(" where unidade_no = :unidade_no");
        parametros << qMakePair(QStringLiteral("unidade_no"), QVariant(profId));
    } else {
        return true;
    }
    if (ExcluiLinhasConsist(QStringLiteral("Delete from trprax05") + condicao, parametros))
        return true;
    if (g_janela.Aberta())
        g_janela.SolicitaFechamento();
    return false;
}

bool AdverteEstabelecimento(TEstabelecimento estabelecimento, bool individual, bool *falhou, QString *falha)
{
    const TArraytrprax05 resultado = AdverteRegrasEstabelecimento(estabelecimento, individual);
    bool incompleta = resultado.Falhou;
    QString motivo = resultado.Falha;
    // The establishment's rows go in together: a failure stores none.
    if (resultado.TemAdvertencia && !InsereLinhasConsist("trprax05", resultado.Registros)) {
        MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
        SolicitaTerminoAplicacao();
        incompleta = true;
        motivo = QStringLiteral("gravação das advertências (trprax05)");
    }
    if (falhou)
        *falhou = incompleta;
    if (falha)
        *falha = incompleta ? motivo : QString();
    if (incompleta)
        return false;
    return !resultado.TemAdvertencia || resultado.Registros.isEmpty();
}

bool AdverteProfissional(TProfissional profissional, bool individual, bool *falhou, QString *falha)
{
    const TArraytrprax05 resultado = AdverteRegrasProfissional(profissional, individual);
    bool incompleta = resultado.Falhou;
    QString motivo = resultado.Falha;
    // The professional's rows go in together: a failure stores none and
    // leaves the run incomplete, with or without an establishment; only
    // rows that name an establishment end the application.
    if (resultado.TemAdvertencia && !InsereLinhasConsist("trprax05", resultado.Registros)) {
        incompleta = true;
        motivo = QStringLiteral("gravação das advertências (trprax05)");
        const bool comEstabelecimento = std::any_of(resultado.Registros.cbegin(), resultado.Registros.cend(),
                                                    [](const TTRPRAX05 &a) { return !a.unidade_id.isEmpty(); });
        if (comEstabelecimento) {
            MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
            SolicitaTerminoAplicacao();
        }
    }
    if (falhou)
        *falhou = incompleta;
    if (falha)
        *falha = incompleta ? motivo : QString();
    if (incompleta)
        return false;
    return !resultado.TemAdvertencia || resultado.Registros.isEmpty();
}

bool AdverteProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo)
{
    ExcluiAdvertenciasPorEscopo(false, true, true, QString(), unidadeId);
    bool lidos = true;
    const QStringList profissionais = ProfissionaisEstabConsist(
        QStringLiteral("select distinct a.prof_id from lprax021 a, lprax018 b "
                       "where a.unidade_id = :unidade_id and a.prof_id = b.prof_id"),
        unidadeId, &lidos);
    if (barra) {
        barra->setValue(0);
        barra->setMaximum(0);
    }
    RotuloConsist(rotulo, QStringLiteral("INICIO DA ADVERTÊNCIA DE PROFISSIONAIS"));
    if (barra)
        barra->setMaximum(int(profissionais.size()));
    // Professionals that could not be selected were not warned: no success.
    bool resultado = lidos;
    TPreparadasAdvertenciaProf preparadas;
    for (const QString &profId : profissionais) {
        PassoConsist(barra, rotulo);
        try {
            TProfissional profissional;
            dmConsultas->LeProfissionalPorId(profId, profissional);
            if (profissional.prof_id.trimmed().isEmpty() || profissional.nome_prof.isEmpty())
                throw std::runtime_error("professional not read");
            resultado = AdverteProfissional(profissional, true) && resultado;
        } catch (const std::exception &) {
            MensagemSimples(QStringLiteral("Problemas na Advertência de Profissionais"));
            resultado = false;
        }
    }
    RotuloConsist(rotulo, QStringLiteral("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO"));
    return resultado;
}

bool AdverteEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo)
{
    const QString chave = estabelecimento.unidade_id;
    ExcluiAdvertenciasPorEscopo(true, false, true, QString(), chave);
    bool resultado = AdverteEstabelecimento(estabelecimento, true);
    if (!AdverteProfissionaisEstab(chave, barra, rotulo))
        resultado = false;
    if (!resultado)
        ImprimeRelatorioAdvertencia(QStringLiteral("MOD_BAS"), chave, QString(), QString());
    return resultado;
}

bool AdverteProfIndividual(TProfissional profissional)
{
    ExcluiAdvertenciasPorEscopo(false, true, true, profissional.prof_id, QString());
    const bool resultado = AdverteProfissional(profissional, true);
    if (!resultado)
        ImprimeRelatorioAdvertencia(QStringLiteral("MOD_PROF"), QString(), profissional.prof_id,
                                    QStringLiteral("Profissional:") + profissional.nome_prof);
    return resultado;
}

bool ExisteVersaoAdvertencia()
{
    return ExisteMarcadorLogConsist(VersaoAdvertencia(),
                                    QStringLiteral("Não Foi Encontrada a Tabela LOGCONSIST na Advertência"));
}

bool GravaVersaoAdvertencia()
{
    return ExecutaSqlConsist(QStringLiteral("Insert into logconsist  (versao,data) values (:versao, :data)"),
                             {{QStringLiteral("versao"), QString::fromLatin1(CriptografaTextoPChar(VersaoAdvertencia()))},
                              {QStringLiteral("data"), QDate::currentDate()}});
}

// ---------------------------------------------------------------------------
// The batches of the warnings window

namespace {

// The memo line of a batch stopped by an object, and the look-up that
// could not be completed when one could not.
void ProblemaLote(QPlainTextEdit *memo, const QString &linha, const QString &falha)
{
    QStringList linhas{linha};
    if (!falha.isEmpty())
        linhas << u' ' + falha;
    EscreveMemoLote(memo, linhas);
}

} // namespace

bool AdverteEstabelecimentos(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &chave,
                             int escopo)
{
    dmConsultas->QryCons.setTransaction(&dmMain->ibtConsistConsulta);
    // Every establishment warning of the base goes, whatever the scope.
    ExcluiAdvertenciasPorEscopo(true, false, false, QString(), QString());

    QString condicao = QStringLiteral(" where cd_motivo_desab = '' ");
    TParametrosSql parametros;
    if (escopo == 1) {
        condicao += QStringLiteral(" and codmungest = :chave");
        parametros << qMakePair(QStringLiteral("chave"), QVariant(chave));
    } else if (escopo == 2) {
        condicao += QStringLiteral(" and unidade_id = :chave");
        parametros << qMakePair(QStringLiteral("chave"), QVariant(chave));
    }
    const qlonglong total = ContaLote(QStringLiteral("Select count(*) as Total from lprax004 ") + condicao, parametros,
                                      QStringLiteral("Reinicie o VOLK Por Favor."));

    QStringList chaves;
    if (!LeChavesLote(QStringLiteral("Select * from lprax004 ") + condicao, parametros, QStringLiteral("Unidade_id"),
                      chaves))
        return false;

    if (barra)
        barra->setMaximum(int(total));
    qlonglong numero = 0;
    bool resultado = false;
    for (int i = 0; i < chaves.size(); ++i) {
        numero = qMin(numero + 1, total);
        EscreveContagemLote(memo,
                            {QStringLiteral(" Estabelecimentos a Verificar         ") + Numero6Lote(total),
                             QStringLiteral(" "),
                             QStringLiteral(" Estabelecimentos Verificados         ") + Numero6Lote(numero)},
                            i == chaves.size() - 1);
        bool falhou = false;
        QString falha;
        try {
            const TEstabelecimento estabelecimento = dmConsultas->BuscaEstabelecimento(chaves.at(i));
            if (!estabelecimento.unidade_id.trimmed().isEmpty())
                AdverteEstabelecimento(estabelecimento, false, &falhou, &falha);
        } catch (const std::exception &e) {
            // Not reloaded or not warned: the run did not go through it.
            falhou = true;
            falha = QString::fromLocal8Bit(e.what());
        }
        if (falhou) {
            ProblemaLote(memo, QStringLiteral(" Problemas Na Rozorovencia 1"), falha);
            return false;
        }
        PassoLote(barra, previsao);
        if (g_janela.Cancelado())
            return false;
        ProcessaMensagens();
        if (i == chaves.size() - 1)
            resultado = true;
    }
    return resultado;
}

bool AdverteProfissionais(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &chave,
                          int escopo)
{
    dmConsultas->QryCons.setTransaction(&dmMain->ibtConsistConsulta);
    // Every professional warning of the base goes, whatever the scope.
    ExcluiAdvertenciasPorEscopo(false, true, false, QString(), QString());

    QString condicao;
    TParametrosSql parametros;
    if (escopo == 1) {
        condicao = QStringLiteral(" where exists (select 1 from lprax021 v, lprax004 e where v.prof_id = "
                                  "lprax018.prof_id and e.unidade_id = v.unidade_id and e.codmungest = :chave)");
        parametros << qMakePair(QStringLiteral("chave"), QVariant(chave));
    } else if (escopo == 2) {
        condicao = QStringLiteral(" where exists (select 1 from lprax021 v where v.prof_id = lprax018.prof_id "
                                  "and v.unidade_id = :chave)");
        parametros << qMakePair(QStringLiteral("chave"), QVariant(chave));
    }
    bool contado = true;
    // The rules' statements stay prepared from one professional to the next.
    TPreparadasAdvertenciaProf preparadas;
    const qlonglong total = ContaLote(QStringLiteral("Select count(*) as Total from lprax018 ") + condicao, parametros,
                                      QStringLiteral("Não Abriu Tabela Principal2"), QString(), &contado);
    EncerraSelecaoLote();
    if (!contado)
        return false;

    db::Query &cursor = dmConsultas->qryConsultaRl1;
    if (!AbreCursorProfissionaisLote(condicao, parametros))
        return false;

    if (barra)
        barra->setMaximum(int(total));
    qlonglong numero = 0;
    for (;;) {
        numero = qMin(numero + 1, total);
        // The end is the cursor's: a stored professional without a name
        // is passed over, never taken for the last one.
        const bool fim = !cursor.isOpen() || cursor.eof();
        EscreveContagemLote(memo,
                            {QStringLiteral(" Profissionais  Cadastrados         ") + Numero6Lote(total),
                             QStringLiteral(" "),
                             QStringLiteral(" Profissionais  Advertidos         ") + Numero6Lote(numero)},
                            fim);
        TProfissional profissional;
        bool falhou = false;
        QString falha;
        try {
            QString nomeGravado;
            if (!fim)
                nomeGravado = cursor.asString(QStringLiteral("nome_prof"));
            profissional = dmConsultas->ProximoProfissionalRl(QString());
            // Links that broke off empty the name of a stored professional:
            // he was not warned as he is.
            if (!fim && !nomeGravado.trimmed().isEmpty() && profissional.nome_prof.trimmed().isEmpty())
                throw std::runtime_error("professional not read");
            if (!fim && !profissional.nome_prof.trimmed().isEmpty())
                AdverteProfissional(profissional, false, &falhou, &falha);
        } catch (const std::exception &e) {
            falhou = true;
            falha = QString::fromLocal8Bit(e.what());
        }
        if (falhou) {
            ProblemaLote(memo, QStringLiteral(" Problemas Na Advertencia de Profissionais") + profissional.nome_prof,
                         falha);
            EncerraCursorProfissionaisLote();
            return false;
        }
        PassoLote(barra, previsao);
        if (g_janela.Cancelado()) {
            EncerraCursorProfissionaisLote();
            return false;
        }
        ProcessaMensagens();
        if (fim)
            return true;
    }
}
