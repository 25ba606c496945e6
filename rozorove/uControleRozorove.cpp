#include "uControleRozorove.h"

#include "uControleConsist.h"
#include "uRegras.h"
#include "uRozoroveBase.h"

#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QLabel>
#include <QProgressBar>

#include <stdexcept>

namespace {

// Kept between runs: the rules read it.
QString g_listaCBOsEspeciais;

const QString kModProf = QStringLiteral("MOD_PROF");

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

// Inserts rows of a list that the drivers write; a failed row with an
// establishment key tells the user and ends the application after the run.
void InsereCriticas(const QList<TTRPRAX02> &criticas, bool comEquipes)
{
    for (const TTRPRAX02 &c : criticas) {
        if (!comEquipes && c.nome_mod == QLatin1String("MOD_EQUIP"))
            continue;
        if (!InsereCritica(c) && !c.unidade_id.trimmed().isEmpty()) {
            MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
            SolicitaTerminoAplicacao();
        }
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
    ExcluiLinhasConsist(QStringLiteral("Delete  from TRPRAX02 where ") + condicao, parametros);
}

bool RozoroveEstabelecimento(TEstabelecimento estabelecimento, bool individual, TEquipe equipe)
{
    const TArraytrprax02 resultado = RozoroveRegrasEstabelecimento(estabelecimento, equipe, individual);
    const QString chave = estabelecimento.unidade_id;
    const QString status = estabelecimento.statusmov;
    if (resultado.Falhou) {
        // The rows raised before the failure are stored; the establishment
        // is never left consistent.
        InsereCriticas(resultado.Registros, false);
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
    InsereCriticas(resultado.Registros, false);
    return false;
}

bool RozoroveProfissional(TProfissional profissional, bool individual, const QString &unidadeId)
{
    const QString status = profissional.statusmov;
    TArraytrprax02 resultado = RozoroveRegrasProfissional(profissional, individual, unidadeId);
    if (resultado.Falhou || resultado.TemCritica) {
        if (!dmMain->GravaStatusMovProfissional(profissional.prof_id, QStringLiteral("1")))
            MensagemSimples(QStringLiteral("Problemas na atualização statusmov 1"));
        if (!unidadeId.trimmed().isEmpty()) {
            for (TTRPRAX02 &c : resultado.Registros)
                c.unidade_id = unidadeId;
        }
        // A check that failed is never consistent: he stays changed ('1')
        // with the rows raised before the failure.
        InsereCriticas(resultado.Registros, true);
        return false;
    }
    if (status != QLatin1String("2") && !dmMain->GravaStatusMovProfissional(profissional.prof_id, QStringLiteral("2")))
        MensagemSimples(QStringLiteral("Problemas na atualização statusmov 2"));
    return true;
}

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
    const QString chave = estabelecimento.unidade_id;
    ExcluiCriticasPorEscopo(true, false, true, chave, QString());
    g_listaCBOsEspeciais.clear();
    dmConsultas->ListaEstabComCBOsEspeciais(chave, g_listaCBOsEspeciais);

    bool resultado = RozoroveEstabelecimento(estabelecimento, true, equipe);
    // Set when a look-up or cross-check could not be completed: the check
    // of this establishment then ends failed, whatever it found so far.
    bool falhou = false;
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
    if (!falhou && !equipe.unidade_id.isEmpty()) {
        const QString chaveEquipe = equipe.cod_mun + equipe.cod_area + equipe.seq_equipe;
        bool existe = false;
        if (ExisteCritica("status", chaveEquipe, QStringLiteral("Erro na consistência de equipe"), existe))
            return !existe;
        falhou = true;
    }
    if (falhou)
        return FalhaConsistEstabelecimento(chave);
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
    ExcluiCriticasPorEscopo(false, true, true, QString(), profissional.prof_id);
    return RozoroveProfissional(profissional, true, QString());
}
