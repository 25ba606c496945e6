#include "uControleAdvert.h"

#include "uControleConsist.h"
#include "uRegras.h"
#include "uRozoroveBase.h"

#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"

#include <QDate>
#include <QLabel>
#include <QProgressBar>

namespace {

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

void ExcluiAdvertenciasPorEscopo(bool estabelecimentos, bool profissionais, bool umObjeto, const QString &profId,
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
        return;
    }
    ExcluiLinhasConsist(QStringLiteral("Delete from trprax05") + condicao, parametros);
}

bool AdverteEstabelecimento(TEstabelecimento estabelecimento, bool individual)
{
    const TArraytrprax05 resultado = AdverteRegrasEstabelecimento(estabelecimento, individual);
    if (!resultado.TemAdvertencia || resultado.Registros.isEmpty())
        return true;
    for (const TTRPRAX05 &a : resultado.Registros) {
        if (!InsereAdvertencia(a)) {
            MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
            SolicitaTerminoAplicacao();
        }
    }
    return false;
}

bool AdverteProfissional(TProfissional profissional, bool individual)
{
    const TArraytrprax05 resultado = AdverteRegrasProfissional(profissional, individual);
    if (!resultado.TemAdvertencia || resultado.Registros.isEmpty())
        return true;
    for (const TTRPRAX05 &a : resultado.Registros) {
        // A warning of a professional without an establishment is advice
        // the run can lose.
        if (!InsereAdvertencia(a) && !a.unidade_id.isEmpty()) {
            MensagemSimples(QStringLiteral("Problemas na Atualização de Erros"));
            SolicitaTerminoAplicacao();
        }
    }
    return false;
}

bool AdverteProfissionaisEstab(const QString &unidadeId, QProgressBar *barra, QLabel *rotulo)
{
    ExcluiAdvertenciasPorEscopo(false, true, true, QString(), unidadeId);
    const QStringList profissionais = ProfissionaisEstabConsist(
        QStringLiteral("select distinct a.prof_id from lprax021 a, lprax018 b "
                       "where a.unidade_id = :unidade_id and a.prof_id = b.prof_id"),
        unidadeId);
    if (barra) {
        barra->setValue(0);
        barra->setMaximum(0);
    }
    RotuloConsist(rotulo, QStringLiteral("INICIO DA ADVERTÊNCIA DE PROFISSIONAIS"));
    if (barra)
        barra->setMaximum(int(profissionais.size()));
    bool resultado = true;
    for (const QString &profId : profissionais) {
        PassoConsist(barra, rotulo);
        try {
            TProfissional profissional;
            dmConsultas->LeProfissionalPorId(profId, profissional);
            resultado = AdverteProfissional(profissional, true) && resultado;
        } catch (const std::exception &) {
            MensagemSimples(QStringLiteral("Problemas na Advertência de Profissionais"));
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
    return resultado;
}

bool AdverteProfIndividual(TProfissional profissional)
{
    ExcluiAdvertenciasPorEscopo(false, true, true, profissional.prof_id, QString());
    return AdverteProfissional(profissional, true);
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
