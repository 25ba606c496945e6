#include "uControleRozorove.h"
#include "uRelatoriosConsist.h"

#include "uControleConsist.h"
#include "uFuncoesConsist.h"
#include "uLoteConsist.h"
#include "uRegras.h"
#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>

#include <stdexcept>
#include <utility>

namespace {

// Kept between runs: the rules read it.
QString g_listaCBOsEspeciais;
// Kept between runs: the window hands it to its report.
QString g_ultimaDuracao;

// The consistency window while it is open, and its pending close.
TJanelaLote g_janela;

const QString kModProf = QStringLiteral("MOD_PROF");

// The last check of this run that could not be completed, as the run
// reports it.
QString g_falhaConsist;

// A check that could not be completed says why: the object's key and the
// look-up or conversion that stopped it go to the error log, and the run
// shows the same text where it reports.
void RegistraFalhaConsist(const char *rotina, const QString &objeto, const QString &chave, const QString &falha)
{
    g_falhaConsist = QStringLiteral("Consistência não concluída - %1 %2: %3")
                         .arg(objeto, chave.trimmed(), falha.isEmpty() ? QStringLiteral("erro na verificação") : falha);
    GravaLogErro(QStringLiteral("uControleRozorove - %1 - 001 - ").arg(QLatin1String(rotina)) + g_falhaConsist);
}

// An individual run shows it before its report.
void MostraFalhaConsist()
{
    if (!g_falhaConsist.isEmpty())
        MensagemSimples(g_falhaConsist);
}

// A batch writes it in its memo, under the line of its stop.
QStringList LinhasFalhaConsist(const QString &parada)
{
    QStringList linhas{parada};
    if (!g_falhaConsist.isEmpty())
        linhas << u' ' + g_falhaConsist;
    return linhas;
}

// Whether some criticism row carries the value in `coluna`, in `existe`.
// A failure to read shows `falha` (the statement when empty) and gives
// false: the caller's check cannot be completed, it is never taken for "no
// row".
bool ExisteCritica(const char *coluna, const QString &valor, const QString &falha, bool &existe)
{
    const QString sql = QStringLiteral("Select 1 from trprax02  where  %1 = :valor").arg(QLatin1String(coluna));
    db::Query &q = dmConsultas->qryConsulta1;
    existe = false;
    try {
        TLeituraConsist leitura;
        q.close();
        q.setSql(sql);
        q.setText(QStringLiteral("valor"), valor);
        q.open();
        existe = !q.eof();
        q.close();
        return true;
    } catch (const std::exception &) {
        q.close();
        MensagemSimples(falha.isEmpty() ? sql : falha);
        return false;
    }
}

// Inserts the rows of an establishment but its team rows, which the team
// rules stored themselves; a failed row with an establishment key tells
// the user and ends the application after the run.
void InsereCriticas(const QList<TTRPRAX02> &criticas)
{
    // The object's rows go in together: a failure stores none of them.
    QList<TTRPRAX02> linhas;
    bool comEstabelecimento = false;
    for (const TTRPRAX02 &c : criticas) {
        if (c.nome_mod == QLatin1String("MOD_EQUIP"))
            continue;
        linhas.append(c);
        comEstabelecimento = comEstabelecimento || !c.unidade_id.trimmed().isEmpty();
    }
    if (!InsereLinhasConsist("trprax02", linhas) && comEstabelecimento) {
        MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
        SolicitaTerminoAplicacao();
    }
}

// A criticised professional, or one whose check could not be completed:
// his status '1', the '1' of the active establishments he works in and his
// rows go in one update transaction, so that a failure stores none of them.
// He is then marked '1' once more on his own, since a professional whose
// check found something is never left at a consistent status; the messages
// say what is still missing after that. Without rows, a professional at '1'
// whose active establishments are all at '1' already is stored as his check
// leaves him: nothing is written, as for most professionals of a batch over
// a base that did not change since the last one.
void GravaProfissionalCriticado(const QString &profId, const QList<TTRPRAX02> &criticas)
{
    bool comEstabelecimento = false;
    for (const TTRPRAX02 &c : criticas)
        comEstabelecimento = comEstabelecimento || !c.unidade_id.trimmed().isEmpty();
    bool proprio = false;
    QStringList pendentes;
    const bool lidas = !profId.trimmed().isEmpty() && dmMain->PendenciasStatusProfissional(profId, proprio, pendentes);
    if (lidas && criticas.isEmpty() && !proprio && pendentes.isEmpty())
        return;
    QString usuario;
    if (dmMain->IniciaTransacao(usuario)) {
        bool ok = dmMain->GravaStatusMovProfissional(profId, QStringLiteral("1"), true, lidas ? &pendentes : nullptr);
        if (ok) {
            try {
                InsereLinhasConsistNaTransacao(dmMain->ibtUpdates, "trprax02", criticas);
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uControleRozorove - RozoroveProfissional - 001 - ") + e.message());
                ok = false;
            }
        }
        try {
            dmMain->FinalizaTransacao(ok);
            if (ok)
                return;
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uControleRozorove - RozoroveProfissional - 002 - ") + e.message());
        }
    }
    if (!dmMain->GravaStatusMovProfissional(profId, QStringLiteral("1")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov 1"));
    if (comEstabelecimento) {
        MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
        SolicitaTerminoAplicacao();
    }
}

} // namespace

QString ListaEstabCBOsEspeciais()
{
    return g_listaCBOsEspeciais;
}

void ExcluiCriticasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &unidadeId,
                             const QString &profId)
{
    QString condicao;
    TParametrosSql parametros;
    if (estabelecimentos && !profissionais && !umObjeto) {
        condicao = QStringLiteral("nome_mod <> 'MOD_PROF' or unidade_id = ''");
    } else if (!estabelecimentos && profissionais && !umObjeto) {
        condicao = QStringLiteral("nome_mod = 'MOD_PROF'");
    } else if (estabelecimentos && !profissionais && umObjeto) {
        condicao = QStringLiteral("unidade_id = :unidade_id");
        parametros << qMakePair(QStringLiteral("unidade_id"), QVariant(unidadeId));
    } else if (!estabelecimentos && profissionais && umObjeto && profId.isEmpty()) {
        condicao = QStringLiteral("nome_mod = 'MOD_PROF' and unidade_id = :unidade_id");
        parametros << qMakePair(QStringLiteral("unidade_id"), QVariant(unidadeId));
    } else if (!estabelecimentos && profissionais && umObjeto) {
        condicao = QStringLiteral("unidade_no = :unidade_no");
        parametros << qMakePair(QStringLiteral("unidade_no"), QVariant(profId));
    } else {
        return;
    }
    if (!ExcluiLinhasConsist(QStringLiteral("Delete  from TRPRAX02 where ") + condicao, parametros))
        g_janela.SolicitaFechamento();
}

void DefineJanelaRozorovencia(QDialog *janela)
{
    g_janela.Define(janela);
}

bool FechamentoJanelaSolicitado()
{
    return g_janela.FechamentoSolicitado();
}

bool RozoroveEstabelecimento(TEstabelecimento estabelecimento, bool individual, TEquipe equipe, bool *falhou)
{
    const TArraytrprax02 resultado = RozoroveRegrasEstabelecimento(estabelecimento, equipe, individual);
    const QString chave = estabelecimento.unidade_id;
    const QString status = estabelecimento.statusmov;
    if (falhou)
        *falhou = resultado.Falhou;
    if (resultado.Falhou) {
        RegistraFalhaConsist("RozoroveEstabelecimento", QStringLiteral("estabelecimento"), chave, resultado.Falha);
        // The rows raised before the failure are stored; the establishment
        // is never left consistent.
        InsereCriticas(resultado.Registros);
        return FalhaConsistEstabelecimento(chave);
    }
    if (!resultado.TemCritica) {
        if (status != QLatin1String("2") && status != QLatin1String("3")
            && !dmMain->GravaStatusMovUnidade(chave, QStringLiteral("2")))
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov Estabelecimento 2"));
        if (!dmMain->GravaStatusMovVinculo(chave, QString(), QStringLiteral("2")))
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov 2 da Tabela lprax021"));
        return true;
    }
    if (status != QLatin1String("1") && !dmMain->GravaStatusMovUnidade(chave, QStringLiteral("1")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov Estabelecimento 1"));
    if (!dmMain->GravaStatusMovVinculo(chave, QString(), QStringLiteral("1")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov 1 da Tabela lprax021"));
    // The team rules stored their rows themselves.
    InsereCriticas(resultado.Registros);
    return false;
}

bool RozoroveProfissional(TProfissional profissional, bool individual, const QString &unidadeId, bool *falhou,
                          QStringList *consistentes)
{
    const QString status = profissional.statusmov;
    TArraytrprax02 resultado = RozoroveRegrasProfissional(profissional, individual, unidadeId);
    if (falhou)
        *falhou = resultado.Falhou;
    if (resultado.Falhou)
        RegistraFalhaConsist("RozoroveProfissional", QStringLiteral("profissional"), profissional.prof_id,
                             resultado.Falha);
    if (resultado.Falhou || resultado.TemCritica) {
        if (!unidadeId.trimmed().isEmpty()) {
            for (TTRPRAX02 &c : resultado.Registros)
                c.unidade_id = unidadeId;
        }
        // A check that failed is never consistent: he stays changed ('1')
        // with the rows raised before the failure.
        GravaProfissionalCriticado(profissional.prof_id, resultado.Registros);
        return false;
    }
    if (status == QLatin1String("2"))
        return true;
    if (consistentes)
        consistentes->append(profissional.prof_id);
    else if (!dmMain->GravaStatusMovProfissional(profissional.prof_id, QStringLiteral("2")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov 2"));
    return true;
}

namespace {

// The professionals of a batch found consistent, written '2' a group at a
// time in one transaction: a transaction of his own for each professional
// costs the batch more than his rules. A group not written yet when the run
// stops short stays at '1', checked again at the next run.
class TConsistentesLote {
public:
    ~TConsistentesLote() { Grava(); }
    QStringList *Lista() { return &m_chaves; }
    void GravaSeCheio()
    {
        if (m_chaves.size() >= kGrupo || m_desde.hasExpired(kIntervaloMs))
            Grava();
    }
    void Grava()
    {
        m_desde.start();
        if (m_chaves.isEmpty())
            return;
        const QStringList chaves = std::exchange(m_chaves, {});
        QString usuario;
        bool ok = dmMain->IniciaTransacao(usuario);
        for (int i = 0; ok && i < chaves.size(); ++i)
            ok = dmMain->GravaStatusMovProfissional(chaves.at(i), QStringLiteral("2"), true);
        if (ok) {
            try {
                dmMain->FinalizaTransacao(true);
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uControleRozorove - statusmov 2 - ") + e.message());
                ok = false;
            }
        } else {
            try {
                dmMain->FinalizaTransacao(false);
            } catch (const db::Error &) {
            }
        }
        if (!ok)
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov 2"));
    }

private:
    static constexpr int kGrupo = 200;
    static constexpr qint64 kIntervaloMs = 2000;
    QStringList m_chaves;
    QElapsedTimer m_desde = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

} // namespace

bool FalhaConsistEstabelecimento(const QString &unidadeId)
{
    // Status '1' is what a criticised establishment gets: the next run
    // checks it again, and no export takes it as consistent meanwhile.
    if (!unidadeId.trimmed().isEmpty()) {
        if (!dmMain->GravaStatusMovUnidade(unidadeId, QStringLiteral("1")))
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov Estabelecimento 1"));
        if (!dmMain->GravaStatusMovVinculo(unidadeId, QString(), QStringLiteral("1")))
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov 1 da Tabela lprax021"));
    }
    return false;
}

bool FalhaConsistProfissional(const QString &profId)
{
    // An empty key would mark every professional.
    if (!profId.trimmed().isEmpty() && !dmMain->GravaStatusMovProfissional(profId, QStringLiteral("1")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov 1"));
    return false;
}

bool RozoroveEstabIndividual(TEstabelecimento estabelecimento, QProgressBar *barra, QLabel *rotulo, TEquipe equipe)
{
    g_falhaConsist.clear();
    const QString chave = estabelecimento.unidade_id;
    ExcluiCriticasPorEscopo(true, false, true, chave, QString());
    g_listaCBOsEspeciais.clear();
    dmConsultas->ListaEstabComCBOsEspeciais(chave, g_listaCBOsEspeciais);

    // Set when a look-up or cross-check could not be completed: the check
    // of this establishment then ends failed, whatever it found so far (a
    // team run too: its team's rules may not have run).
    bool falhou = false;
    bool resultado = RozoroveEstabelecimento(estabelecimento, true, equipe, &falhou);
    if (!RozoroveProfissionaisEstab(chave, barra, rotulo, &falhou))
        resultado = false;
    // A finding of the cross-checks elsewhere in the base does not count
    // against this establishment: only rows with its key do.
    const auto cruzada = [&](bool (TdmMain::*verificacao)(TArraytrprax02 &)) {
        if (!resultado || falhou)
            return;
        TArraytrprax02 criticas;
        if (!(dmMain->*verificacao)(criticas)) {
            falhou = true;
            return;
        }
        bool existe = false;
        if (criticas.TemCritica) {
            if (!ExisteCritica("unidade_id", chave, QString(), existe))
                falhou = true;
            else
                resultado = !existe;
        }
    };
    cruzada(&TdmMain::RozoroveVinculosEquipes);
    cruzada(&TdmMain::RozoroveServicosTerceirizados);
    MostraFalhaConsist();
    if (!falhou && !equipe.unidade_id.isEmpty()) {
        const QString chaveEquipe = equipe.cod_mun + equipe.cod_area + equipe.seq_equipe;
        bool existe = false;
        if (ExisteCritica("status", chaveEquipe, QStringLiteral("Erro na consistência de equipe"), existe)) {
            if (existe)
                ImprimeRelatorioIndividual(QStringLiteral("MOD_BAS"), chave, QString(), chaveEquipe,
                                           QStringLiteral("CONSISTÊNCIA EQUIPES"), QString());
            return !existe;
        }
        return FalhaConsistEstabelecimento(chave);
    }
    if (falhou)
        resultado = FalhaConsistEstabelecimento(chave);
    if (!resultado)
        ImprimeRelatorioIndividual(QStringLiteral("MOD_BAS"), chave, QString(), QString(), QString(), QString());
    return resultado;
}

bool RozoroveProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo, bool *falhou)
{
    ExcluiCriticasPorEscopo(false, true, true, unidadeId, QString());
    bool lidos = true;
    const QStringList profissionais = ProfissionaisEstabConsist(
        QStringLiteral(" select distinct a.prof_id  from lprax021 a,lprax018  where a.unidade_id = :unidade_id "
                       " and a.prof_id = lprax018.prof_id "
                       " and ((lprax018.statusmov = '1')or(lprax018.statusmov = '7'))"),
        unidadeId, &lidos);
    RotuloConsist(rotulo, QStringLiteral("INICIO DA CONSISTÊNCIA DE PROFISSIONAIS"));
    if (barra) {
        barra->setValue(0);
        barra->setMaximum(int(profissionais.size()));
    }
    bool resultado = true;
    const TComandosStatusLote comandos;
    for (const QString &profId : profissionais) {
        PassoConsist(barra, rotulo);
        try {
            TProfissional profissional;
            dmConsultas->LeProfissionalPorId(profId, profissional);
            // A list that broke off empties the name: the professional as
            // read is not the stored one and is never checked as such.
            if (profissional.prof_id.trimmed().isEmpty() || profissional.nome_prof.isEmpty())
                throw std::runtime_error("professional not read");
            if (!RozoroveProfissional(profissional, true, unidadeId))
                resultado = false;
        } catch (const std::exception &) {
            MensagemSimples(QStringLiteral("Problemas na Rozorovencia de Profissionais"));
            lidos = false;
            FalhaConsistProfissional(profId);
        }
    }
    RotuloConsist(rotulo, QStringLiteral("AGUARDE A VISUALIZAÇÃO DO RELATÓRIO"));
    if (!lidos) {
        if (falhou)
            *falhou = true;
        return FalhaConsistEstabelecimento(unidadeId);
    }
    return resultado;
}

bool RozoroveProfIndividual(TProfissional profissional)
{
    g_falhaConsist.clear();
    ExcluiCriticasPorEscopo(false, true, true, QString(), profissional.prof_id);
    const bool resultado = RozoroveProfissional(profissional, true, QString());
    MostraFalhaConsist();
    if (!resultado)
        ImprimeRelatorioIndividual(QStringLiteral("MOD_PROF"), QString(), profissional.prof_id, QString(), QString(),
                                   QStringLiteral("Profissional:") + profissional.nome_prof);
    return resultado;
}

void ImprimeRelatorioIndividual(const QString &modulo, const QString &unidadeId, const QString &profId,
                                const QString &chaveEquipe, const QString &cabecalho1, const QString &cabecalho2)
{
    if (!chaveEquipe.isEmpty())
        ImprimeRelatorioRozorovenciaStatus(modulo, unidadeId, QString(), cabecalho1, cabecalho2, chaveEquipe);
    else
        ImprimeRelatorioRozorovenciaModulo(modulo, unidadeId, profId, cabecalho1, cabecalho2);
}

// ---------------------------------------------------------------------------
// The batches of the consistency window

namespace {

// The window asked the batch to stop: "Cancelar" (modal result 5).
bool CancelamentoSolicitado()
{
    return g_janela.Cancelado();
}

// The condition of a batch's scope on the table `tabela` (lprax004 or
// lprax018); `wux` tells that the table has a WUX agreement through the
// establishment (lprax004) or through some link (lprax018).
QString CondicaoEscopo(int escopo, const char *tabela, const QString &wux)
{
    if (escopo == 3)
        return QString();
    QString condicao = QStringLiteral(" and ((%1.statusmov = '1')or(%1.statusmov = '7'))").arg(QLatin1String(tabela));
    if (escopo == 1)
        condicao += QStringLiteral(" and exists ") + wux;
    else if (escopo == 2)
        condicao += QStringLiteral(" and not exists ") + wux;
    return condicao;
}

// The start and the duration in the memo: on two lines when the duration
// has hours, else after an empty line.
QStringList LinhasDuracao(const QString &duracao)
{
    if (duracao.contains(QLatin1String("Horas(s)")))
        return {u' ' + duracao.left(27), u' ' + duracao.mid(27)};
    return {QStringLiteral(" "), u' ' + duracao};
}

} // namespace

QString FormataDuracaoAte(const QDateTime &inicio, const QDateTime &agora)
{
    const qint64 decorridos = qMax<qint64>(0, inicio.msecsTo(agora) / 1000);
    // Whole hours however many days went by: a run of three days or more
    // keeps its days as hours.
    const qint64 horas = decorridos / 3600;
    const qint64 minutos = decorridos / 60 % 60;
    const qint64 segundos = decorridos % 60;
    const QString duracao =
        horas > 0 ? QStringLiteral(" Duração: %1 Horas(s) %2 Minuto(s) %3 Segundo(s) ").arg(horas).arg(minutos).arg(segundos)
                  : QStringLiteral(" Duração: %1 Minuto(s) %2 Segundo(s) ").arg(minutos).arg(segundos);
    g_ultimaDuracao = QStringLiteral("Início:") + inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + duracao;
    return g_ultimaDuracao;
}

QString FormataDuracao(const QDateTime &inicio)
{
    return FormataDuracaoAte(inicio, QDateTime::currentDateTime());
}

QString UltimaDuracao()
{
    return g_ultimaDuracao;
}

bool RozoroveEstabelecimentos(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &codMun,
                              const QDateTime &inicio, int escopo)
{
    dmConsultas->QryCons.setTransaction(&dmMain->ibtConsistConsulta);
    g_listaCBOsEspeciais.clear();
    try {
        dmConsultas->ListaEstabComCBOsEspeciais(QString(), g_listaCBOsEspeciais);
    } catch (const std::exception &) {
        // The rules would read an incomplete list: nothing is checked.
        g_listaCBOsEspeciais.clear();
        EscreveMemoLote(memo, {QStringLiteral(" Problemas Na Rozorovencia ")});
        return false;
    }
    ExcluiCriticasPorEscopo(true, false, false, QString(), QString());

    const qlonglong cadastrados =
        ContaLote(QStringLiteral("Select count(*) as total from lprax004  where cd_motivo_desab = '' "), {},
                  QStringLiteral("Não Abriu Tabela Principal1"), QStringLiteral("Reinicie a consistência"));
    QString condicao = QStringLiteral(" where lprax004.cd_motivo_desab = '' ")
                       + CondicaoEscopo(escopo, "lprax004",
                                        QStringLiteral("(select 1 from lprax006 where lprax006.unidade_id = "
                                                       "lprax004.unidade_id and lprax006.cod_conven = '01')"));
    TParametrosSql parametros;
    if (!codMun.isEmpty()) {
        condicao += QStringLiteral(" and lprax004.codmungest = :codmungest");
        parametros << qMakePair(QStringLiteral("codmungest"), QVariant(codMun));
    }
    const qlonglong aConsistir =
        ContaLote(QStringLiteral("Select count(*) as total from lprax004 ") + condicao, parametros,
                  QStringLiteral("Não Abriu Tabela Principal2"), QStringLiteral("Reinicie a consistência"));
    if (barra)
        barra->setMaximum(int(aConsistir));

    QStringList chaves;
    if (!LeChavesLote(QStringLiteral("Select lprax004.unidade_id from lprax004 ") + condicao, parametros,
                      QStringLiteral("unidade_id"), chaves))
        return false;

    // The status writers stay prepared from one establishment to the next,
    // and the reference answers read for one serve the others. The reload
    // and the rules of every establishment read in one read transaction,
    // held for the batch instead of begun and ended around each reload and
    // again for the rules: it reads committed rows, so each statement still
    // sees what the batch and other stations committed before it.
    const TComandosStatusLote comandos;
    const TReferenciasLote referencias;
    const TConsultaRetida leitura(dmMain);
    bool resultado = false;
    for (int i = 0; i < chaves.size(); ++i) {
        EscreveContagemLote(memo,
                            QStringList{QStringLiteral(" Estabelecimentos Cadastrados         ") + Numero6Lote(cadastrados),
                                        QStringLiteral(" "),
                                        QStringLiteral(" Estabelecimentos a Consistir         ") + Numero6Lote(aConsistir),
                                        QStringLiteral(" "),
                                        QStringLiteral(" Estabelecimentos Consistidos         ") + Numero6Lote(i + 1)}
                                + LinhasDuracao(FormataDuracao(inicio)),
                            i == chaves.size() - 1);

        TEstabelecimento estabelecimento;
        try {
            estabelecimento = dmConsultas->BuscaEstabelecimento(chaves.at(i));
        } catch (const std::exception &) {
            // Not reloaded: as an establishment that is not there.
            estabelecimento = TEstabelecimento();
        }
        if (estabelecimento.unidade_id.trimmed().isEmpty()) {
            MensagemSimples(QStringLiteral("Problemas Grave Com O Estabelecimento de VOLK ") + estabelecimento.volk
                            + u'-' + estabelecimento.nome_fanta + u'-' + QStringLiteral("Entre em contato com o Telmaro"));
            return false;
        }
        // A check that could not be completed stops the batch as one that
        // raised, its rows and status stored.
        bool falhou = false;
        g_falhaConsist.clear();
        try {
            RozoroveEstabelecimento(estabelecimento, false, TEquipe(), &falhou);
        } catch (const std::exception &e) {
            falhou = true;
            RegistraFalhaConsist("RozoroveEstabelecimentos", QStringLiteral("estabelecimento"),
                                 estabelecimento.unidade_id, QString::fromLocal8Bit(e.what()));
            FalhaConsistEstabelecimento(estabelecimento.unidade_id);
        }
        if (falhou) {
            EscreveMemoLote(memo, LinhasFalhaConsist(QStringLiteral(" Problemas Na Rozorovencia ")));
            return false;
        }
        PassoLote(barra, previsao);
        if (CancelamentoSolicitado())
            return false;
        ProcessaEventosDevidos();
        if (i == chaves.size() - 1)
            resultado = true;
    }
    return resultado;
}

bool RozoroveProfissionais(QProgressBar *barra, QLineEdit *previsao, QPlainTextEdit *memo, const QString &codMun,
                           const QDateTime &inicio, int escopo)
{
    dmConsultas->QryCons.setTransaction(&dmMain->ibtConsistConsulta);
    ExcluiCriticasPorEscopo(false, true, false, QString(), QString());

    const QString condicao =
        QStringLiteral(" where 1 = 1")
        + CondicaoEscopo(escopo, "lprax018",
                         QStringLiteral("(select 1 from lprax021, lprax006 where lprax021.prof_id = lprax018.prof_id "
                                        "and lprax006.unidade_id = lprax021.unidade_id and lprax006.cod_conven = '01')"));
    const qlonglong cadastrados = ContaLote(QStringLiteral("Select count(*) as total from lprax018 "), {},
                                            QStringLiteral("Não Abriu Tabela Principal2"));
    // The municipality does not narrow this count.
    const qlonglong aConsistir = ContaLote(QStringLiteral("Select count(*) as total from lprax018 ") + condicao, {},
                                           QStringLiteral("Não Abriu Tabela Principal2"));
    EncerraSelecaoLote();
    if (barra)
        barra->setMaximum(int(aConsistir));

    db::Query &cursor = dmConsultas->qryConsultaRl1;
    // Professionals that could not be selected were not checked.
    if (!AbreCursorProfissionaisLote(condicao, {}))
        return false;

    // The status writers stay prepared from one professional to the next,
    // and the reference answers read for one serve the others, the names of
    // the countries of birth and residence among them.
    const TComandosStatusLote comandos;
    const TReferenciasLote referencias;
    const TdmConsultas::TPaisesRetidos paises(*dmConsultas);
    // Destroyed after the cursor's end, before the status writers' batch
    // ends: whatever way the loop leaves, the group is written.
    TConsistentesLote consistentes;
    qlonglong numero = 0;
    for (;;) {
        numero = qMin(numero + 1, cadastrados);
        const bool fim = !cursor.isOpen() || cursor.eof();
        // The counts' text is built only for a rewrite of the memo.
        if (ContagemLoteDevida(memo, fim))
            EscreveMemoLote(memo, {QStringLiteral(" Profissionais Cadastrados         ") + Numero6Lote(cadastrados),
                                   QStringLiteral(" "),
                                   QStringLiteral(" Profissionais a Consistir         ") + Numero6Lote(aConsistir),
                                   QStringLiteral(" "),
                                   QStringLiteral(" Profissionais Consistidos         ") + Numero6Lote(numero),
                                   QStringLiteral(" "),
                                   u' ' + FormataDuracao(inicio)});

        QString nomeGravado, profIdGravado;
        bool tomado = !fim;
        try {
            if (!fim) {
                nomeGravado = cursor.asString(QStringLiteral("nome_prof"));
                profIdGravado = cursor.asString(QStringLiteral("prof_id"));
            }
            if (!fim && !codMun.isEmpty()) {
                db::Query &q = dmConsultas->qryConsulta2;
                try {
                    q.close();
                    q.setSql(QStringLiteral("select 1  from lprax021,lprax004  where lprax021.unidade_id = "
                                            "lprax004.unidade_id  and lprax021.prof_id = :prof_id "
                                            "and lprax004.codmungest=:codmungest"));
                    q.setText(QStringLiteral("prof_id"), profIdGravado);
                    q.setText(QStringLiteral("codmungest"), codMun);
                    q.open();
                    tomado = !q.eof();
                    q.close();
                } catch (const std::exception &) {
                    q.close();
                    MensagemSimples(QStringLiteral("Não Abriu Tabela de Prof por Município "));
                    tomado = false;
                }
            }
        } catch (const std::exception &) {
            tomado = false;
        }

        TProfissional profissional;
        bool falhou = false;
        bool naoLido = false;
        g_falhaConsist.clear();
        try {
            profissional = dmConsultas->ProximoProfissionalRl(QString());
            // Links that broke off empty the name of a stored professional:
            // he cannot be checked as he is.
            if (!fim && !nomeGravado.trimmed().isEmpty() && profissional.nome_prof.trimmed().isEmpty())
                naoLido = true;
            else if (tomado && !profissional.nome_prof.trimmed().isEmpty())
                RozoroveProfissional(profissional, false, QString(), &falhou, consistentes.Lista());
        } catch (const std::exception &) {
            naoLido = true;
        }
        consistentes.GravaSeCheio();
        if (naoLido) {
            // His check ended before the rules wrote his status.
            FalhaConsistProfissional(profIdGravado);
            falhou = true;
        }
        if (falhou) {
            MensagemDialogo(QStringLiteral("AVISO IMPORTANTE"),
                            QStringLiteral("Foi Detectado Algum Problema Grave na sua Base  Entre em contato com o Telmaro")
                                + profissional.nome_prof);
            EscreveMemoLote(memo, LinhasFalhaConsist(QStringLiteral(" Problemas Na Rozorovencia de Profissionais")
                                                     + profissional.nome_prof + QStringLiteral("Prof_id")
                                                     + profissional.prof_id));
            EncerraCursorProfissionaisLote();
            // The window's report takes the duration up to here.
            FormataDuracao(inicio);
            return false;
        }
        PassoLote(barra, previsao);
        if (CancelamentoSolicitado()) {
            EncerraCursorProfissionaisLote();
            FormataDuracao(inicio);
            return false;
        }
        ProcessaEventosDevidos();
        // The end is the cursor's: a professional without a name is passed
        // over, never taken for the last one.
        if (fim) {
            consistentes.Grava();
            return true;
        }
    }
}
