// Look-ups of places (municipalities and states of the national tables), of
// the municipality of a postal code (the postal-code database), of banks,
// agencies and a maintainer's bank account, and the list of users that the
// export of users walks through.
//
// Every value reaches its statement as a parameter. A failed read is logged
// and gives the empty result the routine gives when nothing is found.
#include "uDmConsultas.h"

#include "uDmMain.h"

#include "uDmConsultasAbertura.h"

namespace {

using consultas::Abre;
using consultas::Coluna;
using consultas::TextoRegistro;

// A state's own row of nprax005 has "0000" in digits 3 to 6 of its code.
const QString kSoMunicipios = QStringLiteral(" and substring(cod_mun from 3 for 4) <> '0000'");

} // namespace

// ---------------------------------------------------------------------------
// Municipalities and states

void TdmConsultas::BuscaNomeMunicipio(const QString &codMun, QString &nomeMun)
{
    // Emptied before anything can fail, so an unknown code leaves no earlier name behind. The
    // kSoMunicipios condition refuses a state's own row: "355030" has "5030" in digits 3 to 6 and
    // can be found, while a code with "0000" there gives an empty name.
    nomeMun.clear();
    // Kept prepared: the establishment loader reads it for every load.
    static const QString sql =
        consultas::ComoTexto(QStringLiteral("select nome_mun from nprax005 where cod_mun = :cod_mun") + kSoMunicipios, {"cod_mun"});
    db::Query &q = Comando(m_main.qryConsulta1, sql);
    try {
        // Declared inside the try block, so it is already destroyed when the handler below runs
        // and closes the query.
        LeituraDoChamador leitura(q);
        q.setText(QStringLiteral("cod_mun"), codMun);
        q.open();
        nomeMun = Coluna(q, "nome_mun").trimmed();
        q.close();
    } catch (const db::Error &e) {
        nomeMun.clear();
        q.close();
        RegistraErro("BuscaNomeMunicipio", 1, e.message());
    }
}

// Differs from BuscaNomeMunicipio only in leaving out kSoMunicipios, so a state's own row, with
// "0000" in digits 3 to 6, gives its name as well. The statement goes through Abre, which takes
// the text and its parameters in one step.
void TdmConsultas::BuscaNomeMunicipioOuEstado(const QString &codMun, QString &nomeMun)
{
    nomeMun.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select nome_mun from nprax005 where cod_mun = :cod_mun"), {{"cod_mun", codMun}});
        nomeMun = Coluna(q, "nome_mun").trimmed();
        q.close();
    } catch (const db::Error &e) {
        nomeMun.clear();
        q.close();
        RegistraErro("BuscaNomeMunicipioOuEstado", 1, e.message());
    }
}

// State rows are accepted here too, since the statement has no kSoMunicipios condition. A failure
// empties both results, so the caller does not get a name without its state.
void TdmConsultas::BuscaNomeUfMunicipio(const QString &codMun, QString &nomeMun, QString &uf)
{
    nomeMun.clear();
    uf.clear();
    // Kept prepared: the establishment loader reads it for every load.
    static const QString sql = consultas::ComoTexto(QStringLiteral("select nome_mun, uf from nprax005 where cod_mun = :cod_mun"),
                                         {"cod_mun"});
    db::Query &q = Comando(qryConsultaMun, sql);
    try {
        LeituraDoChamador leitura(q);
        q.setText(QStringLiteral("cod_mun"), codMun);
        q.open();
        nomeMun = Coluna(q, "nome_mun").trimmed();
        // Handed out as stored, unlike the name, which is trimmed.
        uf = Coluna(q, "uf");
        q.close();
    } catch (const db::Error &e) {
        nomeMun.clear();
        uf.clear();
        q.close();
        RegistraErro("BuscaNomeUfMunicipio", 1, e.message());
    }
}

void TdmConsultas::BuscaUfMunicipio(const QString &codMun, QString &uf)
{
    uf.clear();
    // The same query object as in BuscaNomeUfMunicipio, given another statement; neither routine
    // leaves it open, so they can follow each other in any order.
    db::Query &q = qryConsultaMun;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select uf from nprax005 where cod_mun = :cod_mun"), {{"cod_mun", codMun}});
        uf = Coluna(q, "uf");
        q.close();
    } catch (const db::Error &e) {
        uf.clear();
        q.close();
        RegistraErro("BuscaUfMunicipio", 1, e.message());
    }
}

// A state exists here when at least one row of nprax005 carries it. False also comes back after a
// failed read, so the caller cannot tell the two apart except by the log.
bool TdmConsultas::ExisteUf(const QString &uf)
{
    bool existe = false;
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        // One row is enough for the answer; "first 1" spares reading every municipality of the
        // state.
        Abre(q, QStringLiteral("select first 1 uf from nprax005 where uf = :uf"), {{"uf", uf}});
        existe = !q.eof();
        q.close();
    } catch (const db::Error &e) {
        existe = false;
        q.close();
        RegistraErro("ExisteUf", 1, e.message());
    }
    return existe;
}

// Here nprax013 is searched by its sigla column, whereas CarregaAgencia searches the same table by
// its uf column. The two hold different codes for a state and cannot be exchanged.
void TdmConsultas::BuscaDescricaoUf(const QString &uf, QString &descricao)
{
    descricao.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select descricao from nprax013 where sigla = :sigla"), {{"sigla", uf}});
        descricao = Coluna(q, "descricao").trimmed();
        q.close();
    } catch (const db::Error &e) {
        descricao.clear();
        q.close();
        RegistraErro("BuscaDescricaoUf", 1, e.message());
    }
}

void TdmConsultas::BuscaTpPacto(const QString &codMun, QString &tpPacto)
{
    tpPacto.clear();
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select tp_pacto from nprax005 where cod_mun = :cod_mun"), {{"cod_mun", codMun}});
        // Trimmed and put in upper case, so callers can compare with capital letters whatever the
        // case of the stored value.
        tpPacto = Coluna(q, "tp_pacto").trimmed().toUpper();
        q.close();
    } catch (const db::Error &e) {
        tpPacto.clear();
        q.close();
        RegistraErro("BuscaTpPacto", 1, e.message());
    }
}

bool TdmConsultas::MunicipioPlenoOrigem(const QString &codMun)
{
    bool pleno = false;
    db::Query &q = m_main.qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select tp_pleno_origem from nprax005 where cod_mun = :cod_mun"),
             {{"cod_mun", codMun}});
        // Only "S", after trimming, counts as yes. Unlike BuscaTpPacto the case is not folded, so
        // a stored "s" gives false, as do a blank and a code without a row.
        pleno = Coluna(q, "tp_pleno_origem").trimmed() == QLatin1String("S");
        q.close();
    } catch (const db::Error &e) {
        pleno = false;
        q.close();
        RegistraErro("MunicipioPlenoOrigem", 1, e.message());
    }
    return pleno;
}

// Answers from the fixed table below without touching the database, so it can be called while any
// query is open. The comparison is exact: "SP" gives "355030", but "sp" or "SP " gives an empty
// code.
void TdmConsultas::BuscaCodigoCapital(const QString &uf, QString &codMun)
{
    static const struct {
        const char *uf;
        const char *capital;
    } kCapitais[] = {
        {"AC", "120040"}, {"AL", "270430"}, {"AM", "130260"}, {"AP", "160030"}, {"BA", "292740"},
        {"CE", "230440"}, {"DF", "530010"}, {"ES", "320530"}, {"GO", "520870"}, {"MA", "211130"},
        {"MG", "310620"}, {"MS", "500270"}, {"MT", "510340"}, {"PA", "150140"}, {"PB", "250750"},
        {"PE", "261160"}, {"PI", "221100"}, {"PR", "410690"}, {"RJ", "330455"}, {"RN", "240810"},
        {"RO", "110020"}, {"RR", "140010"}, {"RS", "431490"}, {"SC", "420540"}, {"SE", "280030"},
        {"SP", "355030"}, {"TO", "172100"},
    };
    // Emptied before uf is compared, so an unknown state gives an empty code. For the same reason
    // uf and codMun must be two different strings.
    codMun.clear();
    for (const auto &c : kCapitais) {
        if (uf == QLatin1String(c.uf)) {
            codMun = QLatin1String(c.capital);
            return;
        }
    }
}

// The return value speaks only of the database: true with an empty cod_mun means that no such
// municipality exists, false that the read failed. With transacaoAberta the caller has begun the
// read and ends it; otherwise both happen here.
bool TdmConsultas::CarregaMunicipio(const QString &codMun, bool transacaoAberta, TMunicipio &municipio)
{
    // Only the key is emptied: it tells the caller whether the row exists.
    municipio.cod_mun.clear();
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(true);
    bool ok = true;
    // CarregaVinculosProfissional walks its link lists on this same query, so this routine must
    // not be called from inside those loops.
    db::Query &q = qryConsultaRl2;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select * from nprax005 where cod_mun = :cod_mun") + kSoMunicipios,
             {{"cod_mun", codMun}});
        // Without a row the other fields keep what the record held before, so they mean something
        // only when cod_mun is filled. The values are copied without trimming.
        if (!q.eof()) {
            auto c = [&](const char *coluna) { return q.asString(QLatin1String(coluna)); };
            municipio.cod_mun = c("cod_mun");
            municipio.nome_mun = c("nome_mun");
            municipio.uf = c("uf");
            municipio.tp_cadastro = c("tp_cadastro");
            municipio.tp_pacto = c("tp_pacto");
            municipio.tp_envia = c("tp_envia");
            municipio.tp_envia_volk = c("tp_envia_volk");
            municipio.tp_cib_vuj = c("tp_cib_vuj");
            municipio.tp_pleno_origem = c("tp_pleno_origem");
            municipio.cmpt_ini_pacto = c("cmpt_ini_pacto");
            municipio.cmpt_fim_pacto = c("cmpt_fim_pacto");
            municipio.cmpt_ini_cib_vuj = c("cmpt_ini_cib_vuj");
            municipio.cmpt_fim_cib_vuj = c("cmpt_fim_cib_vuj");
            municipio.tp_mac = c("tp_mac");
            municipio.populacao = c("populacao");
            municipio.densidade_demog = c("densidade_demog");
            municipio.cmpt_ini_mac = c("cmpt_ini_mac");
            municipio.cmpt_ult_base_env = c("cmpt_ult_base_env");
        }
        q.close();
    } catch (const db::Error &e) {
        ok = false;
        // An error halfway through the copying can leave some fields new and others old; the
        // emptied key marks the whole record as unusable.
        municipio.cod_mun.clear();
        q.close();
        RegistraErro("CarregaMunicipio", 1, e.message());
    }
    // Reached after a db::Error too, because the handler does not pass it on, so a read begun
    // above is also ended here.
    if (!transacaoAberta)
        m_main.ReiniciaConsulta(false);
    return ok;
}

// ---------------------------------------------------------------------------
// Postal codes

void TdmConsultas::BuscaMunicipioUfPorCep(const QString &cep, QString &codMun, QString &uf)
{
    // Two look-ups in two databases: the postal code gives the municipality, and the municipality
    // gives the state. Both results are emptied first, because the second look-up may not run at
    // all.
    codMun.clear();
    uf.clear();
    // Both statements are kept prepared: the establishment loader looks the
    // postal code up for every load.
    static const QString sqlCep =
        consultas::ComoTexto(QStringLiteral("select cod_mun from lprax001 where cod_cep = :cod_cep"), {"cod_cep"});
    static const QString sqlUf =
        consultas::ComoTexto(QStringLiteral("select uf from nprax005 where cod_mun = :cod_mun"), {"cod_mun"});
    m_main.ReiniciaConsultaCep(true);
    {
        db::Query &q = Comando(qryConsultaCep, sqlCep);
        try {
            // The postal code is used exactly as given; BuscaMunicipioPorCep, in contrast, removes
            // the hyphen and outer blanks first.
            q.setText(QStringLiteral("cod_cep"), cep);
            q.open();
            codMun = Coluna(q, "cod_mun").trimmed();
            q.close();
        } catch (const db::Error &e) {
            codMun.clear();
            q.close();
            RegistraErro("BuscaMunicipioUfPorCep", 1, e.message());
        }
    }
    // The postal-code read is ended on success and on failure alike, before the registry is asked
    // for the state.
    m_main.ReiniciaConsultaCep(false);
    // Covers an unknown postal code and a failed first read; in both cases uf stays empty as well.
    if (codMun.isEmpty())
        return;
    // The state comes from the registry's national table; the query stays
    // open on its row.
    db::Query &q = Comando(qryConsultaAux, sqlUf);
    try {
        LeituraDoChamador leitura(q);
        q.setText(QStringLiteral("cod_mun"), codMun);
        q.open();
        uf = Coluna(q, "uf");
    } catch (const db::Error &e) {
        // Only the state is emptied: codMun was found by the first read and stays valid, so the
        // caller may receive a municipality without its state.
        uf.clear();
        q.close();
        // The number tells the two reads of this routine apart in the log: 1 is the postal code, 2
        // the state.
        RegistraErro("BuscaMunicipioUfPorCep", 2, e.message());
    }
}

// Works in two stages. The postal code gives a municipality, which is the answer if codMunEsperado
// is empty or equal to it. When the name is wanted or a filter is set, that answer is dropped and
// the row in nprax005 decides, without regard to codMunEsperado.
void TdmConsultas::BuscaMunicipioPorCep(const QString &cep, const QString &codMunEsperado, QString &resultado,
                                        bool nome, const QString &filtro)
{
    resultado.clear();
    // Works on a copy, since cep is constant: "12345-678" is looked up as "12345678".
    const QString codigo = QString(cep).remove(u'-').trimmed();
    QString encontrado;
    m_main.ReiniciaConsultaCep(true);
    try {
        Abre(qryConsultaCep, QStringLiteral("select cod_mun from lprax001 where cod_cep = :cod_cep"),
             {{"cod_cep", codigo}});
        encontrado = Coluna(qryConsultaCep, "cod_mun").trimmed();
        qryConsultaCep.close();
    } catch (const db::Error &e) {
        encontrado.clear();
        qryConsultaCep.close();
        RegistraErro("BuscaMunicipioPorCep", 1, e.message());
    }
    m_main.ReiniciaConsultaCep(false);

    // An expected code acts as a check: with "355030" expected and "330455" found the result stays
    // empty. An empty expected code accepts whatever was found.
    if (codMunEsperado.isEmpty() || codMunEsperado == encontrado)
        resultado = encontrado;
    if (!nome && filtro.isEmpty())
        return;

    // With the name or a filter the municipality's row decides alone.
    resultado.clear();
    QString sql = QStringLiteral("select cod_mun, nome_mun, uf from nprax005 where cod_mun = :cod_mun");
    // "P" and "N" become conditions of the statement. "C" is tested after the read, and any other
    // text adds no condition but still sends the search through this second stage.
    if (filtro == QLatin1String("P"))
        sql += QStringLiteral(" and tp_pleno_origem = 'S'");
    else if (filtro == QLatin1String("N"))
        sql += QStringLiteral(" and tp_pleno_origem = 'N'");
    db::Query &q = qryConsulta1;
    QString uf;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, sql, {{"cod_mun", encontrado}});
        if (!q.eof()) {
            resultado = nome ? Coluna(q, "nome_mun").trimmed() : Coluna(q, "cod_mun").trimmed();
            // Kept for the "C" test below, which runs once the query is closed.
            uf = Coluna(q, "uf").trimmed();
        }
        q.close();
    } catch (const db::Error &e) {
        resultado.clear();
        q.close();
        RegistraErro("BuscaMunicipioPorCep", 2, e.message());
        return;
    }
    // Keeps the result only for a state capital. The code found is compared, not the result, which
    // may hold the name: with uf "SP" only "355030" passes.
    if (filtro == QLatin1String("C") && !resultado.isEmpty()) {
        QString capital;
        BuscaCodigoCapital(uf, capital);
        if (capital != encontrado)
            resultado.clear();
    }
}

// ---------------------------------------------------------------------------
// Banks and agencies

bool TdmConsultas::CarregaBanco(const QString &codBanco, TBanco &banco)
{
    // True with an empty cod_banco means that the bank does not exist; false means a database
    // error. The history fields that LeBanco can fill are not touched here.
    banco.cod_banco.clear();
    banco.descricao.clear();
    banco.data_atu.clear();
    bool ok = true;
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select cod_banco, descricao, data_atu from lprax023 where cod_banco = :cod_banco"),
             {{"cod_banco", codBanco}});
        if (!q.eof()) {
            const TCampos dados(q);
            banco.cod_banco = dados.Texto("cod_banco");
            banco.descricao = dados.Texto("descricao");
            banco.data_atu = TextoRegistro(dados, "data_atu");
        }
        q.close();
    } catch (const db::Error &e) {
        ok = false;
        banco.cod_banco.clear();
        banco.descricao.clear();
        banco.data_atu.clear();
        q.close();
        RegistraErro("CarregaBanco", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
    return ok;
}

// Reads the row the caller is standing on and neither opens nor moves a query. Pass comData as
// false for a row without data_atu; the field is then emptied.
void TdmConsultas::LeBanco(const TCampos &dados, bool comData, TBanco &banco)
{
    banco.cod_banco = dados.Texto("cod_banco").trimmed();
    banco.descricao = dados.Texto("descricao").trimmed();
    banco.data_atu = comData ? TextoRegistro(dados, "data_atu").trimmed() : QString();
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    // These three fields are read only while a history competence is chosen. Otherwise they keep
    // what the record held, so a reused record may still carry older values.
    if (!competencia.isEmpty()) {
        banco.cmpt_ini = dados.Texto("cmpt_ini").trimmed();
        banco.cmpt_fim = dados.Texto("cmpt_fim").trimmed();
        banco.dt_hist = TextoRegistro(dados, "dt_hist").trimmed();
    }
}

// The bank and the agency number together are the key. As in CarregaBanco, true with an empty
// num_agen means not found, and false means an error.
bool TdmConsultas::CarregaAgencia(const QString &codBanco, const QString &numAgen, TAgencia &agencia)
{
    agencia.num_agen.clear();
    agencia.nome_agenc.clear();
    agencia.uf_agenc.clear();
    agencia.sigla.clear();
    agencia.cod_banco.clear();
    agencia.data_atu.clear();
    bool ok = true;
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    try {
        Abre(q,
             QStringLiteral("select cod_banco, num_agen, nome_agenc, uf_agenc, data_atu from lprax024 "
                            "where cod_banco = :cod_banco and num_agen = :num_agen"),
             {{"cod_banco", codBanco}, {"num_agen", numAgen}});
        if (!q.eof()) {
            const TCampos dados(q);
            agencia.num_agen = dados.Texto("num_agen").trimmed();
            agencia.nome_agenc = dados.Texto("nome_agenc").trimmed();
            agencia.uf_agenc = dados.Texto("uf_agenc").trimmed();
            agencia.cod_banco = dados.Texto("cod_banco").trimmed();
            agencia.data_atu = TextoRegistro(dados, "data_atu").trimmed();
        }
        // The same query serves the next statement, so the first result is closed once its values
        // have been copied.
        q.close();
        // Skipped when no agency was found or it has no state; sigla then stays empty.
        if (!agencia.uf_agenc.isEmpty()) {
            Abre(q, QStringLiteral("select sigla from nprax013 where uf = :uf"), {{"uf", agencia.uf_agenc}});
            agencia.sigla = Coluna(q, "sigla").trimmed();
            q.close();
        }
    } catch (const db::Error &e) {
        ok = false;
        // Resets the whole record, history fields included. This also happens when only the
        // look-up of sigla fails, so an agency already read is dropped with it.
        agencia = TAgencia();
        q.close();
        RegistraErro("CarregaAgencia", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
    return ok;
}

// The counterpart of LeBanco for agencies, with the same rules for comData and the history fields.
// It does not fill sigla, which only CarregaAgencia looks up.
void TdmConsultas::LeAgencia(const TCampos &dados, bool comData, TAgencia &agencia)
{
    agencia.cod_banco = dados.Texto("cod_banco").trimmed();
    agencia.num_agen = dados.Texto("num_agen").trimmed();
    agencia.nome_agenc = dados.Texto("nome_agenc").trimmed();
    agencia.uf_agenc = dados.Texto("uf_agenc").trimmed();
    agencia.data_atu = comData ? TextoRegistro(dados, "data_atu").trimmed() : QString();
    QString competencia;
    m_main.RetornaCompetenciaHistorico(competencia);
    if (!competencia.isEmpty()) {
        agencia.cmpt_ini = dados.Texto("cmpt_ini").trimmed();
        agencia.cmpt_fim = dados.Texto("cmpt_fim").trimmed();
        agencia.dt_hist = TextoRegistro(dados, "dt_hist").trimmed();
    }
}

void TdmConsultas::BuscaNomeAgencia(const QString &codBanco, const QString &numAgen, QString &nomeAgenc)
{
    nomeAgenc.clear();
    m_main.ReiniciaConsulta(true);
    db::Query &q = qryConsulta1;
    try {
        Abre(q,
             QStringLiteral("select nome_agenc from lprax024 where cod_banco = :cod_banco and num_agen = :num_agen"),
             {{"cod_banco", codBanco}, {"num_agen", numAgen}});
        // Given as stored, without the trimming that CarregaAgencia applies to the same column.
        nomeAgenc = Coluna(q, "nome_agenc");
        q.close();
    } catch (const db::Error &e) {
        nomeAgenc.clear();
        q.close();
        RegistraErro("BuscaNomeAgencia", 1, e.message());
    }
    m_main.ReiniciaConsulta(false);
}

// The results may be partly filled when this returns false, for instance a bank and an agency
// without an account, so callers should go by the return value.
bool TdmConsultas::BuscaContaMantenedora(const QString &cnpjMant, QString &codBanco, QString &numAgenc,
                                         QString &contaCc)
{
    codBanco.clear();
    numAgenc.clear();
    contaCc.clear();
    db::Query &q = qryConsulta1;
    try {
        LeituraDoChamador leitura(q);
        Abre(q, QStringLiteral("select cod_banco, num_agenc, conta_cc from lprax005 where cnpj_mant = :cnpj_mant"),
             {{"cnpj_mant", cnpjMant}});
        codBanco = Coluna(q, "cod_banco").trimmed();
        numAgenc = Coluna(q, "num_agenc").trimmed();
        contaCc = Coluna(q, "conta_cc").trimmed();
        q.close();
    } catch (const db::Error &e) {
        codBanco.clear();
        numAgenc.clear();
        contaCc.clear();
        q.close();
        RegistraErro("BuscaContaMantenedora", 1, e.message());
    }
    // An account is usable only with all three parts. No row and a failed read both leave them
    // empty and so give false too.
    return !codBanco.isEmpty() && !numAgenc.isEmpty() && !contaCc.isEmpty();
}

// ---------------------------------------------------------------------------
// Users

int TdmConsultas::AbreListaUsuarios()
{
    // If the read cannot be begun there is nothing to end, so this leaves without the cleaning up
    // done below.
    if (!m_main.ReiniciaConsulta(true))
        return 0;
    int total = 0;
    // The list stays open on qryConsulta1 between the calls of ProximoUsuario. Routines that use
    // the same query, such as ExisteUf, CarregaBanco or BuscaNomeAgencia, must not run until the
    // export is done.
    db::Query &q = qryConsulta1;
    try {
        Abre(q, QStringLiteral("select count(*) as total from usuarios"), {});
        total = q.eof() ? 0 : q.asInt(QStringLiteral("total"));
        q.close();
        // The export reads the rows one by one (ProximoUsuario) inside this
        // read, which it ends itself.
        if (total > 0)
            Abre(q, QStringLiteral("select a, b, c from usuarios"), {});
    } catch (const db::Error &e) {
        total = 0;
        RegistraErro("AbreListaUsuarios", 1, e.message());
    }
    // Zero stands for an empty table as well as for an error, and in both cases the read is ended
    // here. With any other total the query and the read stay open for the caller.
    if (total == 0) {
        q.close();
        m_main.ReiniciaConsulta(false);
    }
    return total;
}

// Each call hands out the current row and then moves on, so the first call gets the row on which
// AbreListaUsuarios left the query.
void TdmConsultas::ProximoUsuario(TUsuario &usuario)
{
    // Reset before the end test, so a call past the last row gives an empty record and not the
    // previous user again.
    usuario = TUsuario();
    db::Query &q = qryConsulta1;
    try {
        if (!q.isOpen() || q.eof())
            return;
        // The values stay enciphered: the export carries them as stored, and
        // the access codes belong to the name exactly as stored.
        usuario.Nome = q.asString(QStringLiteral("a"));
        usuario.Senha = q.asString(QStringLiteral("b"));
        usuario.Administrador = q.asString(QStringLiteral("c"));
        // The access codes are read through a second query, so that the user list keeps its place
        // on qryConsulta1.
        Abre(qryConsulta2, QStringLiteral("select b from AcessosUsuario where a = :a"), {{"a", usuario.Nome}});
        while (!qryConsulta2.eof()) {
            usuario.Acessos << qryConsulta2.asString(QStringLiteral("b"));
            qryConsulta2.next();
        }
        qryConsulta2.close();
        // Moves on only after the user and all of the access codes have been copied.
        q.next();
    } catch (const db::Error &e) {
        usuario = TUsuario();
        qryConsulta2.close();
        // With the list closed, the isOpen test makes later calls return empty records, so an
        // error ends the list instead of skipping one user.
        q.close();
        RegistraErro("ProximoUsuario", 1, e.message());
    }
}
