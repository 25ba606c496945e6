// Look-ups of the national bases that the establishment and team readers
// use: the validity of the establishment in the current competence, the
// cooperatives, the Mais Médicos allocation criterion, the PROVAB and Mais
// Médicos lists, and whether a professional's link is a residence.
//
// All run inside the caller's read transaction (a look-up called with none
// active starts its component's transaction for that one read), on kept
// statements with the values as parameters, compared as long texts (a value
// longer than its column finds nothing instead of being refused). Errors
// pass to the caller.
#include "uDmConsultas.h"

#include "uDmMain.h"

void TdmConsultas::BuscaStatusValidadeEstab(const QString &volk, QString &codMun, QString &tpGestao,
                                            QString &statusEstab)
{
    codMun.clear();
    tpGestao.clear();
    statusEstab.clear();
    QString competencia;
    BuscaCompetenciaAtual(false, competencia);
    db::Query &q = Comando(m_main.qryConsulta1,
                           QStringLiteral("select status_estab, cod_mun, tp_gestao from lprax057 "
                                          "where volk = cast(:volk as varchar(4000)) and competencia = cast(:competencia as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("volk"), volk);
    q.setText(QStringLiteral("competencia"), competencia);
    q.open();
    if (!q.eof()) {
        // Only the four statuses of the validity base count; any other
        // leaves the establishment without a validity.
        const QString status = q.asString(0);
        if (status == QLatin1String("1") || status == QLatin1String("2") || status == QLatin1String("3")
            || status == QLatin1String("4")) {
            statusEstab = status;
            codMun = q.asString(1);
            tpGestao = q.asString(2);
        }
    }
    q.close();
}

void TdmConsultas::BuscaNomeCooperativa(const QString &volk, QString &nome)
{
    nome.clear();
    db::Query &q = Comando(qryConsultaRl2, QStringLiteral("select Nome_Fanta from lprax062 where volk = cast(:volk as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("volk"), volk);
    q.open();
    if (!q.eof())
        nome = q.asString(0);
    q.close();
}

// The allocation, PROVAB and Mais Médicos lists live in the registry
// database only: they are read through the main data module's registry
// query whatever the history switch, so that a load in the history
// consultation still finds them.

void TdmConsultas::BuscaCriterioLotacao(const QString &volk, QString &criterio)
{
    criterio.clear();
    db::Query &q = Comando(m_main.qryConsulta1,
                           QStringLiteral("select Co_Criterio_Lotacao from nprax097 where co_volk = cast(:co_volk as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("co_volk"), volk);
    q.open();
    if (!q.eof())
        criterio = q.asString(0);
    q.close();
}

namespace {

// The first row of a programme list for the CPF: the municipality is
// emptied first, the adhesion date and profile written only when found.
bool BuscaProfPrograma(db::Query &q, const QString &cpf, QString &coMunicipio, QString &dtAdesao, QString &perfil)
{
    coMunicipio.clear();
    q.setText(QStringLiteral("nu_cpf"), cpf);
    q.open();
    const bool achou = !q.eof();
    if (achou) {
        coMunicipio = q.asString(QStringLiteral("co_municipio"));
        dtAdesao = q.asString(QStringLiteral("dt_adesao"));
        perfil = q.asString(QStringLiteral("perfil"));
    }
    q.close();
    return achou;
}

} // namespace

bool TdmConsultas::BuscaProfProvab(const QString &cpf, QString &coMunicipio, QString &dtAdesao, QString &perfil)
{
    db::Query &q = Comando(m_main.qryConsulta1, QStringLiteral("select * from nprax089 where nu_cpf = cast(:nu_cpf as varchar(4000))"));
    LeituraDoChamador leitura(q);
    return BuscaProfPrograma(q, cpf, coMunicipio, dtAdesao, perfil);
}

bool TdmConsultas::BuscaProfMaisMedicos(const QString &cpf, QString &coMunicipio, QString &dtAdesao,
                                        QString &perfil)
{
    db::Query &q = Comando(m_main.qryConsulta1, QStringLiteral("select * from nprax096 where nu_cpf = cast(:nu_cpf as varchar(4000))"));
    LeituraDoChamador leitura(q);
    return BuscaProfPrograma(q, cpf, coMunicipio, dtAdesao, perfil);
}

bool TdmConsultas::ProfResidente(const QString &unidadeId, const QString &profId, const QString &codCbo,
                                 const QString &indVinc, const QString &tpWuxNaoWux)
{
    db::Query &q = Comando(qryConsultaAux,
                           QStringLiteral("select tp_residente from lprax021 where unidade_id = cast(:unidade_id as varchar(4000)) and "
                                          "prof_id = cast(:prof_id as varchar(4000)) and cod_cbo = cast(:cod_cbo as varchar(4000)) and ind_vinc = cast(:ind_vinc as varchar(4000)) and "
                                          "tp_wux_nao_wux = cast(:tp_wux_nao_wux as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("unidade_id"), unidadeId);
    q.setText(QStringLiteral("prof_id"), profId);
    q.setText(QStringLiteral("cod_cbo"), codCbo);
    q.setText(QStringLiteral("ind_vinc"), indVinc);
    q.setText(QStringLiteral("tp_wux_nao_wux"), tpWuxNaoWux);
    q.open();
    const bool residente = !q.eof() && q.asString(0).trimmed() == QLatin1String("1");
    q.close();
    return residente;
}
