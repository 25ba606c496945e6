/*
 * Runs the establishment check as an ordered table of sections over one shared context, whose row
 * list becomes the result. The other functions are helpers for the rules: raising a row, comparing
 * months, reading counts, moving the batch progress bar and opening look-ups. A look-up that
 * cannot be opened shows a message and goes to FalhaVerificacao, so that an unread table is not
 * mistaken for an absence of findings. The progress bar pointer is module state that outlives a
 * single check.
 */
#include "uRegras.h"
#include "uRegrasEstab.h"

#include "uFuncoesConsist.h"
#include "uRozoroveBase.h"

#include "FbDatabase.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QPointer>
#include <QProgressBar>

namespace {

// Not owned here: the pointer turns null by itself when the bar is destroyed, which is why it is
// tested before use.
QPointer<QProgressBar> g_barraLoop;

} // namespace

const QList<TSecaoRegras> &SecoesRegrasEstabelecimento()
{
    // SecaoConfiguracao has to stay first: it empties the facts and the row list, so a section
    // placed before it would lose what it raised.
    static const QList<TSecaoRegras> secoes = {
        {"configuração", SecaoConfiguracao},
        {"rejeitos e cooperativas", SecaoPresencaRejeitosCooperativas},
        {"habilitações vigentes", SecaoHabilitacoesVigentes},
        {"regras contratuais vigentes", SecaoRegrasContratuaisVigentes},
        {"pares de regras contratuais", SecaoParesRegrasContratuais},
        {"endereços complementares", SecaoEnderecosComplementares},
        {"gestão e metas", SecaoGestaoMetas},
        {"comissões, telessaúde e subtipos", SecaoComissoesTelessaudeSubtipos},
        {"serviços de apoio e contratos", SecaoServicosApoioContratos},
        {"representantes e centrais de regulação", SecaoRepresentantesCentrais},
        {"equipamentos", SecaoEquipamentos},
        {"níveis de gestão", SecaoNiveisGestao},
        {"instalações físicas", SecaoInstalacoesFisicas},
        {"leitos", SecaoLeitos},
        {"atendimentos e convênios", SecaoAtendimentosConvenios},
        {"serviços especializados", SecaoServicosEspecializados},
        {"tipo 50 sem serviço", SecaoTipo50SemServico},
        {"samu", SecaoSamu},
        {"incentivos", SecaoIncentivos},
        {"contratos", SecaoContratos},
        {"residências terapêuticas", SecaoResidenciasTerapeuticas},
        {"acolhimento e atenção psicossocial", SecaoAcolhimentoPsicossocial},
        {"regime residencial", SecaoRegimeResidencial},
        {"preparação das equipes", SecaoPreparacaoEquipes},
        {"equipes", SecaoEquipes},
        {"após as equipes: serviços, contas e tipos", SecaoAposEquipesServicosContas},
        {"após as equipes: gestão e mantenedora", SecaoAposEquipesGestaoMantenedora},
        {"após as equipes: tipos e habilitações", SecaoAposEquipesTiposHabilitacoes},
    };
    return secoes;
}

TArraytrprax02 RozoroveRegrasEstabelecimento(const TEstabelecimento &estabelecimento, const TEquipe &equipe,
                                             bool individual)
{
    TContextoEstab c;
    c.est = estabelecimento;
    c.equipe = equipe;
    c.individual = individual;
    ExecutaRegrasConsist(c.r, [&] {
        for (const TSecaoRegras &secao : SecoesRegrasEstabelecimento())
            secao.executa(c);
    });
    // A member of a local is not moved implicitly on return; without std::move the row list would
    // be copied.
    return std::move(c.r);
}

void SecaoConfiguracao(TContextoEstab &c)
{
    c.f = TFatosEstab();
    c.r = TArraytrprax02();
    // A batch compares every establishment with the current competence it
    // read for its first one: one read for the batch, not one per
    // establishment. An empty answer (no competence, or a read that failed)
    // is asked again by the next one.
    const QString chave = QStringLiteral("volkhist\ncompetencia atual");
    if (!ReferenciaLote(chave, c.competencia)) {
        dmConsultas->BuscaCompetenciaAtual(false, c.competencia);
        if (!c.competencia.isEmpty())
            GuardaReferenciaLote(chave, c.competencia);
    }
}

// The row and TemCritica go together. The empty argument is the place where the professional's
// check passes its prof_id.
void Critica(TContextoEstab &c, const QString &secao, const QString &codigo, const QString &identifica)
{
    TTRPRAX02 critica;
    MontaCritica(c.est.unidade_id, QStringLiteral("MOD_BAS"), secao, codigo, identifica, QString(), critica);
    c.r.Registros.append(critica);
    c.r.TemCritica = true;
}

QString CompetenciaAnoMes(const QString &mesAno)
{
    // "03/2024" becomes "202403", so that plain text comparison puts months in calendar order.
    return mesAno.mid(3, 4) + mesAno.left(2);
}

bool EmVigor(const TContextoEstab &c, const QString &inicioMesAno, const QString &fimMesAno)
{
    if (c.competencia.isEmpty())
        return false;
    // Both ends are included: with competence "202403", the period "01/2024" to "03/2024" is in
    // force. An empty end month stays an empty text, which sorts before the competence, so that
    // period is not in force.
    return CompetenciaAnoMes(fimMesAno) >= c.competencia && CompetenciaAnoMes(inicioMesAno) <= c.competencia;
}

bool OcorreEm(const QString &codigo, const char *lista)
{
    // This is a substring search, so part of a listed code matches too. The empty code is refused
    // first because every text contains it.
    return !codigo.isEmpty() && QString::fromLatin1(lista).contains(codigo);
}

int Quantidade(const QString &texto)
{
    // Text that is not a whole number counts as zero: " 40 " gives 40, while "" and "4h" give 0.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void DefineBarraLoopConsist(QProgressBar *barra)
{
    g_barraLoop = barra;
}

void ZeraProgressoLoop(const TContextoEstab &c)
{
    ZeraProgressoLoop(c.individual);
}

void ZeraProgressoLoop(bool individual)
{
    if (!individual && g_barraLoop)
        g_barraLoop->setValue(0);
}

void MaximoProgressoLoop(const TContextoEstab &c, int ultimoIndice)
{
    // A maximum of 0 would turn the bar into Qt's busy indicator, so a loop with one item or none
    // leaves the old maximum.
    if (!c.individual && g_barraLoop && ultimoIndice > 0)
        g_barraLoop->setMaximum(ultimoIndice);
}

void PassoProgressoLoop(const TContextoEstab &c)
{
    PassoProgressoLoop(c.individual);
}

void PassoProgressoLoop(bool individual)
{
    if (!individual && g_barraLoop)
        g_barraLoop->setValue(g_barraLoop->value() + 1);
    // Runs for an individual check too, and when there is no bar.
    ProcessaEventosDevidos();
}

void AbreConsultaRegra(db::Query &q, const QString &sql, const TParametrosSql &parametros, const QString &mensagem,
                       const QString &passo)
{
    // Callers read the query right after this returns, so they depend on FalhaVerificacao not
    // coming back.
    try {
        q.close();
        q.setKeptSql(sql);
        for (const auto &p : parametros)
            q.setValue(p.first, p.second);
        if (q.transaction() && !q.transaction()->active())
            q.transaction()->start();
        q.open();
    } catch (const std::exception &) {
        // A close that fails too must not keep the message and the failure from being reported.
        try {
            q.close();
        } catch (const std::exception &) {
        }
        MensagemSimples(mensagem.isEmpty() ? sql : mensagem);
        FalhaVerificacao(passo);
    }
}

bool ExisteRegistroRegra(db::Query &q, const QString &sql, const TParametrosSql &parametros,
                         const QString &mensagem, const QString &passo)
{
    AbreConsultaRegra(q, sql, parametros, mensagem, passo);
    const bool existe = !q.eof();
    // Closed before returning, since the query object is shared with other look-ups.
    q.close();
    return existe;
}

bool ParRegrasIncompativel(const QString &primeira, const QString &segunda)
{
    // A pair that cannot be looked up is not taken for "not listed": the
    // check of the establishment ends failed.
    const QString sql = QStringLiteral("select 1 from nprax098 where co_regra_1 = :co_regra_1 and co_regra_2 = :co_regra_2");
    return ExisteRegistroRegra(dmConsultas->qryConsUpdate, sql,
                               {{QStringLiteral("co_regra_1"), primeira}, {QStringLiteral("co_regra_2"), segunda}},
                               QString(), QStringLiteral("regras contratuais incompatíveis (nprax098)"));
}

bool VerificaParesRegras(int quantidade, const QString &codigos)
{
    if (quantidade < 2)
        return true;
    QStringList lista;
    // Each code takes four characters plus one separator: in "1234/5678" code 1 starts at position
    // 5 and reads "5678".
    for (int i = 0; i < quantidade; ++i)
        lista << codigos.mid(5 * i, 4);
    // The pairs are taken in the order (0,1), (0,2), (1,2), (0,3), ... of
    // the first six codes; past the fifteenth the last pair is tested again.
    static const int pares[15][2] = {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4},
                                     {2, 4}, {3, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
    // The table is ordered by the larger index, so its first n(n-1)/2 entries use just the first n
    // codes: three codes give 3 tests, (0,1), (0,2) and (1,2).
    const int testes = quantidade * (quantidade - 1) / 2;
    bool resultado = true;
    for (int t = 0; t < testes; ++t) {
        const int *par = pares[qMin(t, 14)];
        if (ParRegrasIncompativel(lista.value(par[0]), lista.value(par[1])))
            resultado = false;
    }
    return resultado;
}
