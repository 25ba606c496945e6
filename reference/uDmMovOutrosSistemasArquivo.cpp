// The writer of the other-systems file: the professionals and links of the
// local base in the fixed-width layout that the import reads (records "1"
// and "2", Windows code page, CR LF).
#include "uDmMov.h"

#include "Cp1252.h"
#include "uDlgPadrao.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uZarvoIni.h"

#include <QDir>
#include <QSaveFile>

#include <ibase.h> // the SQL_* type codes of Query::FieldInfo

namespace {

// One field of a record: the column it comes from (nullptr: reserved,
// blanks) and its width; the fields follow each other from column 1.
struct TCampo {
    const char *coluna;
    int largura;
};

// Record "1" after its type: 920 columns of lprax018.
constexpr TCampo kProfissional[] = {
    {"cpf_prof", 11},   {"pispasep", 11},   {"nome_prof", 60},  {"nome_mae", 60},        {"data_nasc", 10},
    {"cod_mun", 7},     {"sexo", 1},        {nullptr, 1},       {"num_livro", 8},        {"num_folha", 4},
    {"num_termo", 8},   {"codorgemis", 2},  {"data_emiss", 10}, {"num_ident", 14},       {"sigla_est", 2},
    {"dtemiident", 10}, {"data_entra", 10}, {"ctps_numer", 7},  {"serie", 5},            {"sigestctps", 2},
    {"dtemisctps", 10}, {"logradouro", 60}, {"numero", 10},     {"complement", 60},      {"bairrodist", 60},
    {"cod_cep", 8},     {"sigla_uf", 2},    {"codescolar", 2},  {"cod_certid", 2},       {"ind_nacio", 1},
    {"nome_carto", 60}, {"cod_banco", 3},   {"nome_pais", 60},  {"num_agenc", 5},        {"conta_cc", 14},
    {"cod_cns", 60},    {"cd_raca", 2},     {nullptr, 4},       {"nome_pai", 60},        {"telefone", 40},
    {"cd_tp_logr", 3},  {nullptr, 21},      {"portaria", 16},   {"dt_natur", 10},        {"cd_pais", 3},
    {"cod_mun_res", 6}, {"uf_res", 2},      {"co_etnia", 3},    {"no_email", 60},        {"co_pais_resid", 3},
    {"nu_carteira_hab", 15}, {"dt_emis_carteira_hab", 10}, {"uf_carteira_hab", 2},
};

// Record "2" after its type: 154 columns; the CPF is the professional's,
// the registry number the establishment's and the entry date the link's
// last change (aliases of the query below).
constexpr TCampo kVinculo[] = {
    {"v_cpf", 11},        {"v_volk", 31},       {"v_cod_cbo", 6},       {"v_tp_wux_nao_wux", 1},
    {"v_ind_vinc", 6},    {"v_cghoraoutr", 3},  {"v_cg_horaamb", 3},    {"v_cghorahosp", 3},
    {"v_conselhoid", 2},  {"v_n_registro", 60}, {"v_data_atu", 10},     {"v_sg_uf_crm", 2},
    {"v_tp_preceptor", 1}, {"v_tp_residente", 1}, {"v_nu_cnpj_det_vinc", 14},
};

// A field's text as the database presents it: dates as DD/MM/YYYY.
QString Texto(const db::Query &q, int indice)
{
    if (q.isNull(indice))
        return {};
    const unsigned tipo = q.fieldInfo(indice).sqlType;
    if (tipo == SQL_TYPE_DATE || tipo == SQL_TIMESTAMP)
        return q.asDate(indice).toString(QStringLiteral("dd/MM/yyyy"));
    return q.asString(indice);
}

template <std::size_t N>
QString Registro(const char *tipo, const TCampo (&campos)[N], const db::Query &q)
{
    QString linha = QLatin1String(tipo);
    for (const TCampo &c : campos) {
        const QString valor = c.coluna ? Texto(q, q.fieldIndex(QLatin1String(c.coluna))) : QString();
        linha += PreencheTexto(valor.left(c.largura), c.largura, QStringLiteral("D"), QStringLiteral(" "));
    }
    return linha;
}

} // namespace

QString TdmMov::PastaArquivoOutrosSistemas()
{
    TZarvoIni ini;
    QString pasta;
    if (ini.Carrega(ArquivoZarvoIni()))
        pasta = PastaComSeparador(
            ini.Valor(QLatin1String(zarvoini::PastaOutrosSistemas), QLatin1String(zarvoini::Pasta)).trimmed());
    return pasta.isEmpty() ? dmMain->RetornaPastaExportacao() : pasta;
}

bool TdmMov::GeraArquivoOutrosSistemas()
{
    // One cursor: each professional, then his links (none: one row with
    // the link's columns null).
    QString sql = QStringLiteral("select p.*");
    for (const TCampo &c : kVinculo) {
        const QString alias = QLatin1String(c.coluna);
        const QString coluna = alias.mid(2);
        if (coluna == u"cpf")
            sql += QStringLiteral(", p.cpf_prof as v_cpf");
        else if (coluna == u"volk")
            sql += QStringLiteral(", e.volk as v_volk");
        else
            sql += QStringLiteral(", v.%1 as %2").arg(coluna, alias);
    }
    sql += QStringLiteral(", v.prof_id as v_prof_id from lprax018 p "
                          "left join lprax021 v on v.prof_id = p.prof_id "
                          "left join lprax004 e on e.unidade_id = v.unidade_id "
                          "order by p.prof_id, e.volk, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux");
    QStringList linhas;
    int profissionais = 0, vinculos = 0;
    bool lido = true;
    dmMain->ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(sql);
        qryConsulta1.open();
        QString anterior;
        bool primeiro = true;
        while (!qryConsulta1.eof()) {
            const QString prof = qryConsulta1.asString(QStringLiteral("prof_id"));
            if (primeiro || prof != anterior) {
                linhas << Registro("1", kProfissional, qryConsulta1);
                ++profissionais;
                anterior = prof;
                primeiro = false;
            }
            if (!qryConsulta1.isNull(QStringLiteral("v_prof_id"))) {
                linhas << Registro("2", kVinculo, qryConsulta1);
                ++vinculos;
            }
            qryConsulta1.next();
        }
        qryConsulta1.close();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        GravaLogErro(QStringLiteral("uDmMov - GeraArquivoOutrosSistemas - 001 - ") + e.message());
        lido = false;
    }
    dmMain->ReiniciaConsulta(false);
    if (!lido) {
        MensagemSimples(QStringLiteral("Erro ao gerar o arquivo de Profissionais : falha na leitura da base."));
        return false;
    }

    // Every record ends with CR LF, and one more line end follows the last.
    QString texto;
    for (const QString &l : std::as_const(linhas))
        texto += l + QStringLiteral("\r\n");
    texto += QStringLiteral("\r\n");
    const QString pasta = PastaArquivoOutrosSistemas();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Prof_Outros_Sist.TXT"));
    QSaveFile f(arquivo);
    const bool gravado = (QDir(pasta).exists() || QDir().mkpath(pasta)) && f.open(QIODevice::WriteOnly)
                         && f.write(platform::toCp1252(texto)) >= 0 && f.commit();
    if (!gravado) {
        const QString motivo = f.errorString();
        f.cancelWriting();
        GravaLogErro(QStringLiteral("uDmMov - GeraArquivoOutrosSistemas - 002 - ") + arquivo + QStringLiteral(" - ")
                     + motivo);
        MensagemSimples(QStringLiteral("Erro ao gerar o arquivo de Profissionais : ") + arquivo);
        return false;
    }
    MensagemSimples(QStringLiteral("Arquivo de Profissionais gerado com sucesso !  ") + QString::number(profissionais)
                    + QStringLiteral(" Profissionais e ") + QString::number(vinculos) + QStringLiteral(" Vínculos"));
    return true;
}
