// Maintaining entities (lprax005): the row reader, shared by the registry
// reads and the movement import (which reads a packet row with the same
// column names), the look-up of one maintainer by CNPJ, the administrative
// sphere of its establishments and the maintainer of the establishment being
// loaded.
//
// None of these catches database errors: they reach the caller, which logs
// them under its own name. The CNPJ is a parameter of constant texts, kept
// prepared by Comando; it is compared as a long text, so that a CNPJ longer
// than the column finds nothing, as a quoted literal would, instead of being
// refused by the server.
#include "uDmConsultas.h"

#include "uDmConsultasAbertura.h"

#include "uCampos.h"
#include "uDmMain.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

using consultas::Aparado;

using consultas::Fecha;

constexpr char kMantenedora[] = "select a.* from lprax005 a where a.cnpj_mant = cast(:cnpj_mant as varchar(4000))";

} // namespace

void TdmConsultas::LeMantenedora(const TCampos &d, TMantenedora &m)
{
    m.cnpj_mant = Aparado(d, "cnpj_mant");
    m.cnpj_mantnovo = m.cnpj_mant;
    m.cod_banco = Aparado(d, "cod_banco");
    m.num_agenc = Aparado(d, "num_agenc");
    m.r_social = Aparado(d, "r_social");
    m.ir = Aparado(d, "ir");
    m.logradouro = Aparado(d, "logradouro");
    m.numero = Aparado(d, "numero");
    m.complement = Aparado(d, "complement");
    m.bairro = Aparado(d, "bairro");
    m.cod_cep = Aparado(d, "cod_cep");
    m.reg = Aparado(d, "reg");
    m.telefone = Aparado(d, "telefone");
    m.conta_cc = Aparado(d, "conta_cc");
    m.st_fms_fes = Aparado(d, "st_fms_fes");
    m.nu_cnpj_fms_fes = Aparado(d, "nu_cnpj_fms_fes");
    m.co_natureza_jur = Aparado(d, "co_natureza_jur");
    m.usuario = Aparado(d, "usuario");
    m.data_atu = Aparado(d, "data_atu");
    m.status_mov = Aparado(d, "status_mov");
    m.cod_mun = Aparado(d, "cod_mun");
    BuscaNomeMunicipio(m.cod_mun, m.NomeMunicipio);
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    if (!competencia.isEmpty()) {
        m.cmpt_ini = Aparado(d, "cmpt_ini");
        m.cmpt_fim = Aparado(d, "cmpt_fim");
        m.dt_hist = Aparado(d, "dt_hist");
    }
}

TMantenedora TdmConsultas::BuscaMantenedora(const QString &cnpj)
{
    TMantenedora mantenedora;
    // In the history consultation only the version valid in the chosen
    // competence.
    db::Query &q = Comando(qryConsulta1, QLatin1String(kMantenedora) + FiltroCompetenciaHistorico(1));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("cnpj_mant"), cnpj);
    AtribuiCompetenciaHistorico(q);
    q.open();
    Fecha fecha(q);
    if (!q.eof())
        LeMantenedora(TCampos(q), mantenedora);
    return mantenedora;
}

QString TdmConsultas::BuscaEsferaAdmMantenedora(const QString &cnpj)
{
    // Only a maintainer whose establishments all share one sphere, state or
    // municipal, has a sphere of its own.
    db::Query &q = Comando(qryConsulta1, QStringLiteral("select distinct cod_esfadm from lprax004 "
                                                        "where cnpj_mant = cast(:cnpj_mant as varchar(4000))"));
    LeituraDoChamador leitura(q);
    q.setText(QStringLiteral("cnpj_mant"), cnpj);
    q.open();
    Fecha fecha(q);
    if (q.eof())
        return {};
    const QString esfera = q.asString(0).trimmed();
    q.next();
    if (!q.eof())
        return {};
    if (esfera == QLatin1String("02") || esfera == QLatin1String("03"))
        return esfera;
    return {};
}

void TdmConsultas::CarregaMantenedoraEstab()
{
    TEstabelecimento &e = Estabelecimento;
    if (e.unidade_id.isEmpty() || e.cnpj_mant.isEmpty())
        return;
    db::Query &q = Comando(qryConsultaRl1, QLatin1String(kMantenedora) + FiltroCompetenciaHistorico(1));
    q.setText(QStringLiteral("cnpj_mant"), e.cnpj_mant);
    AtribuiCompetenciaHistorico(q);
    q.open();
    Fecha fecha(q);
    if (q.eof())
        return;
    TMantenedora mantenedora;
    LeMantenedora(TCampos(q), mantenedora);
    e.Mantenedoras = {mantenedora};
}
