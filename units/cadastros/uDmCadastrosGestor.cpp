// The write data module: the installation's own configuration rows (the
// manager row with its administrator user and first competence, the row of
// each station) and the banks and agencies the users keep.
#include "uDmCadastros.h"

#include "uComputador.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uValidacao.h"

#include <QDate>
#include <QDateTime>

namespace {

// The manager's 22 columns, as praxgest and every station row store them,
// with how the record's text becomes the stored one: 0 as it is, 1 without
// accents, 2 without accents and letters only.
struct ColunaGestor {
    // The column name serves as the parameter name too, so a typing mistake here breaks both the
    // column list and the binding.
    const char *coluna;
    // A pointer to the TGestor member, read as g.*campo, so one loop can walk the whole record
    // without a line of code for each field.
    QString TGestor::*campo;
    int tratamento;
};

// Both the column list (ColunasGestor) and the binding (DefineGestor) come from this table. A
// column added here therefore goes into the insert of praxgest and into the one of lprax000 at
// once, and has to exist in both tables.
const ColunaGestor kColunasGestor[] = {
    {"sigla_est", &TGestor::sigla_est, 0},   {"cod_mun", &TGestor::cod_mun, 0},
    {"regiao", &TGestor::regiao, 0},         {"distrito", &TGestor::distrito, 0},
    {"cnpjzoqwux", &TGestor::cnpjzoqwux, 0}, {"nomegestor", &TGestor::nomegestor, 1},
    {"logradouro", &TGestor::logradouro, 1}, {"complement", &TGestor::complement, 1},
    {"numero", &TGestor::numero, 1},         {"bairro", &TGestor::bairro, 1},
    {"cep", &TGestor::cep, 0},               {"telefone", &TGestor::telefone, 1},
    {"fax", &TGestor::fax, 1},               {"email", &TGestor::email, 1},
    {"indgestor", &TGestor::indgestor, 0},   {"indcadastr", &TGestor::indcadastr, 0},
    {"indexporta", &TGestor::indexporta, 0}, {"email_gest", &TGestor::email_gest, 1},
    {"prefixomaq", &TGestor::prefixomaq, 0}, {"n_maquina", &TGestor::n_maquina, 0},
    {"indtipocad", &TGestor::indtipocad, 0}, {"responsavel", &TGestor::responsavel, 2},
};

// The station's columns taken from the machine inventory.
const std::pair<const char *, QString TComputador::*> kColunasComputador[] = {
    {"no_computador", &TComputador::no_computador}, {"no_sist_oper", &TComputador::no_sist_oper},
    {"nu_versao", &TComputador::nu_versao},         {"nu_serv_pack", &TComputador::nu_serv_pack},
    {"nu_mac", &TComputador::nu_mac},               {"tp_cpu", &TComputador::tp_cpu},
    {"tp_clock", &TComputador::tp_clock},           {"nu_memoria", &TComputador::nu_memoria},
    {"nu_hd", &TComputador::nu_hd},                 {"in_cd", &TComputador::in_cd},
    {"in_impressora", &TComputador::in_impressora}, {"tp_rede", &TComputador::tp_rede},
    {"in_internet", &TComputador::in_internet},     {"no_usu_comp", &TComputador::no_usu_comp},
    {"banco", &TComputador::banco},
};

// Gives the text to store for one column: the member is read through the table's pointer and then
// cleaned as tratamento says. The record itself stays untouched. For example, cep (0) is returned
// as received, bairro (1) goes through RetiraAcentos with 0, and responsavel (2) goes through it
// with 1.
QString ValorGestor(const TGestor &g, const ColunaGestor &c)
{
    const QString &texto = g.*(c.campo);
    switch (c.tratamento) {
    case 1:
        return RetiraAcentos(texto, 0);
    case 2:
        return RetiraAcentos(texto, 1);
    // Covers treatment 0 and also any number the table might gain without a case here: the text
    // goes through unchanged.
    default:
        return texto;
    }
}

// The insert of a table with these columns, each a parameter of its name.
QString Insercao(const char *tabela, const QStringList &colunas)
{
    // The template holds the first colon and the separator ", :" supplies the others. For table t
    // and columns a and b the result is "insert into t (a, b) values (:a, :b)". An empty column
    // list would leave a lone colon, so the list must hold at least one name. The names are put
    // into the statement as they are, so they have to come from the constant tables above and not
    // from data.
    return QStringLiteral("insert into %1 (%2) values (:%3)")
        .arg(QLatin1String(tabela), colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
}

// Builds a new list on each call, which lets GravaDadosLPRAX000 append the station's own columns
// to its copy without changing what praxgest gets.
QStringList ColunasGestor()
{
    QStringList colunas;
    for (const ColunaGestor &c : kColunasGestor)
        colunas << QString::fromLatin1(c.coluna);
    return colunas;
}

// Sets the manager's 22 parameters by name. The statement must already be in q and must carry a
// parameter for each of them, which holds when its column list began with ColunasGestor. Other
// parameters of the statement remain for the caller to set.
void DefineGestor(db::Query &q, const TGestor &g)
{
    for (const ColunaGestor &c : kColunasGestor)
        q.setText(QString::fromLatin1(c.coluna), ValorGestor(g, c));
}

// The dd/mm/yyyy text of a record as a date; any other text fails the
// statement.
QDate DataLida(const QString &texto)
{
    // Blanks around the text are dropped before parsing, but the message below quotes the text as
    // it was received, so the log shows what the record really held.
    const QDate data = parseDate(texto.trimmed());
    // Throwing the database's own error type sends a bad date down the same path as a failed
    // statement: the writer's catch logs it and the transaction ends without being committed.
    if (!data.isValid())
        throw db::Error(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

// A whole number in a text; 0 when blank or not one.
int Contador(const QString &texto)
{
    // toInt reports failure through ok for a blank text, for one with other characters in it and
    // for a number beyond the range of int. So " 7 " gives 7, while "", "7a" and "99999999999" all
    // give 0.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Works in three stages: it reads what it needs, writes the administrator, then replaces the
// manager row in a transaction of its own. Gestor is a copy, so the state filled in below does not
// reach the caller's record, but it does reach praxgest and dmConsultas.
bool TDmCadastros::GravaDadosGestor(TGestor Gestor, int Modo)
{
    (void)Modo; // every caller passes 0
    const QString tag = QStringLiteral("uDmCadastros 007 ");

    // The state of the manager's municipality and whether a competence has
    // been opened yet.
    int competencias = 0;
    // ReiniciaConsulta(true) must be matched by ReiniciaConsulta(false) on each way out, the
    // failing one included. This is why the catch below repeats the closing steps before it
    // returns.
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        // The state is looked up from the municipality code, so whatever sigla_est the caller
        // passed is overwritten.
        qryConsulta1.setSql(QStringLiteral("select uf from nprax005 where cod_mun = :cod_mun"));
        qryConsulta1.setText(QStringLiteral("cod_mun"), Gestor.cod_mun);
        qryConsulta1.open();
        // An unknown municipality leaves the state empty and is not treated as an error; the
        // manager row is still written.
        Gestor.sigla_est = qryConsulta1.eof() ? QString() : qryConsulta1.asString(QStringLiteral("uf"));
        qryConsulta1.close();
        // A count without grouping answers with exactly one row, even on an empty table, so total
        // can be read without testing eof.
        qryConsulta1.setSql(QStringLiteral("select count(*) as total from volkhist"));
        qryConsulta1.open();
        competencias = int(qryConsulta1.asInt64(QStringLiteral("total")));
        qryConsulta1.close();
    } catch (const db::Error &e) {
        // The query is closed before the mode is switched back, in the same order as on the
        // successful path.
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        GravaLogErro(tag + e.message());
        return false;
    }
    m_main.ReiniciaConsulta(false);

    // The administrator is committed on its own first: the set-up wizard
    // logs in with it even when the manager row then fails. The password
    // goes only to the user writer, never into a log entry.
    TUsuario administrador;
    // Name and password are taken from the manager's record as received; treatment 2 of
    // responsavel applies to the praxgest column and not to this user.
    administrador.Nome = Gestor.responsavel;
    administrador.Senha = Gestor.SenhaResponsavel;
    administrador.Administrador = QStringLiteral("S");
    // Written as an alteration of itself: the set-up replaces a user of the
    // same name, which an include (a name must be unique) would refuse.
    administrador.NomeAnterior = administrador.Nome;
    // A refusal here ends the whole operation: the praxgest row stays as it was and dmConsultas
    // keeps the manager it had.
    if (!m_main.GravaUsuario(2, administrador))
        return false;

    // Declared outside the block because the result is returned after gravacao has gone out of
    // scope. It starts as false and turns true once the transaction has begun.
    bool ok = false;
    {
        // The inner block ends the life of the transaction object before the new manager is handed
        // to dmConsultas.
        Gravacao gravacao(m_main, false);
        // Even when no transaction can be started, the record in memory is handed over, so the
        // running program goes on with the manager just entered. The caller still gets false.
        if (!gravacao.iniciada()) {
            if (dmConsultas)
                dmConsultas->AtribuiGestor(Gestor);
            return false;
        }
        ok = true;
        try {
            // There is no where clause because the table holds the single manager row. Delete and
            // insert share one transaction: if the insert fails, the rollback brings the previous
            // row back and the installation is not left without a manager.
            comando(QStringLiteral("delete from praxgest")).exec();
            db::Query &q = comando(Insercao("praxgest", ColunasGestor()));
            DefineGestor(q, Gestor);
            q.exec();
            // The first competence is opened only when the record names one and volkhist was empty
            // at the read above. With a total of 0 and a filled text one row is inserted; with a
            // total of 3 the text is ignored and the existing competences stay as they are.
            if (!Gestor.Competencia.trimmed().isEmpty() && competencias == 0) {
                db::Query &v = comando(QStringLiteral(
                    "insert into volkhist (competencia, dt_geracao, usuario) values (:competencia, null, null)"));
                v.setText(QStringLiteral("competencia"), Gestor.Competencia);
                v.exec();
            }
        } catch (const db::Error &e) {
            // Logged here with the step's tag; ok = false then makes encerra give up both the
            // delete and the insert.
            GravaLogErro(tag + e.message());
            ok = false;
        }
        // The answer of encerra replaces ok, so the result also reflects how the transaction ended
        // and not just whether the statements ran.
        ok = gravacao.encerra(ok, tag);
    }
    // Reached after success and after a failed write alike, as in the early return above. A true
    // result, not the state of dmConsultas, tells the caller that the row was stored.
    if (dmConsultas)
        dmConsultas->AtribuiGestor(Gestor);
    return ok;
}

// Replaces a station's whole row in lprax000, which is identified by its nu_mac. The row joins the
// manager's columns with the machine's inventory, and the counter of web updates has to be carried
// over by hand because the old row is deleted.
bool TDmCadastros::GravaDadosLPRAX000(TComputador Computador, TGestor Gestor, bool Importacao)
{
    const QString tag = QStringLiteral("uDmCadastros - GravaDadosLPRAX000 - 001 - ");
    const QString mac = Computador.nu_mac.trimmed();
    // Without a nu_mac the row would have no key, so the call is refused before a transaction is
    // opened and nothing is logged.
    if (mac.isEmpty())
        return false;
    Gravacao gravacao(m_main, false);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        // The station's counter of web updates, read as committed.
        m_main.ReiniciaConsulta(true);
        // existe decides whether there is a row to delete, and contador starts at 0, the value a
        // station gets when it is stored for the first time.
        bool existe = false;
        int contador = 0;
        // The inner block exists to put the query back in order. It then passes the error on to
        // the outer catch, so the failure is logged once and the transaction is ended in one
        // place.
        try {
            qryConsulta1.close();
            qryConsulta1.setSql(QStringLiteral("select nu_arq_atua_viaweb from lprax000 where nu_mac = :nu_mac"));
            qryConsulta1.setText(QStringLiteral("nu_mac"), Computador.nu_mac);
            qryConsulta1.open();
            existe = !qryConsulta1.eof();
            if (existe)
                contador = Contador(qryConsulta1.asString(QStringLiteral("nu_arq_atua_viaweb")));
            qryConsulta1.close();
        } catch (const db::Error &) {
            qryConsulta1.close();
            m_main.ReiniciaConsulta(false);
            // A bare throw passes on the same error, with its message intact for the log.
            throw;
        }
        m_main.ReiniciaConsulta(false);
        // In an import the incoming record decides the counter. If the stored row has 5 and the
        // record brings "8", 8 is written by an import and 5 by an ordinary save. A blank or
        // unreadable text in an import writes 0.
        if (Importacao)
            contador = Contador(Computador.nu_arq_atua_viaweb);

        // The old row has to go before the insert, and both are in the same transaction, so any
        // later failure gives the station its old row back.
        if (existe) {
            db::Query &d = comando(QStringLiteral("delete from lprax000 where nu_mac = :nu_mac"));
            d.setText(QStringLiteral("nu_mac"), Computador.nu_mac);
            d.exec();
        }
        // The list grows to 40 names: 22 of the manager, 15 of the machine and 3 set one by one.
        // The binding below follows the same three groups, so a name added to the list by hand
        // needs its own set call.
        QStringList colunas = ColunasGestor();
        for (const auto &c : kColunasComputador)
            colunas << QString::fromLatin1(c.first);
        colunas << QStringLiteral("nu_arq_atua_viaweb") << QStringLiteral("statusmov") << QStringLiteral("data_atu");
        db::Query &q = comando(Insercao("lprax000", colunas));
        DefineGestor(q, Gestor);
        // nu_mac is one of these columns, so the loop also writes the key that the next save will
        // look for.
        for (const auto &c : kColunasComputador)
            q.setText(QString::fromLatin1(c.first), Computador.*(c.second));
        q.setInt(QStringLiteral("nu_arq_atua_viaweb"), contador);
        q.setText(QStringLiteral("statusmov"), QStringLiteral("1"));
        // A date that cannot be read throws here, after the delete has already run; the rollback
        // in encerra is what keeps the station's old row.
        q.setDate(QStringLiteral("data_atu"), DataLida(Computador.data_atu));
        q.exec();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// Operacao chooses the statement: 1 inserts, 2 updates and 3 deletes. EmTransacao says that the
// caller already holds a transaction, in which case the bank is written as part of that one and a
// false result tells the caller to give it up.
bool TDmCadastros::GravaDadosBanco(int Operacao, TBanco Banco, bool EmTransacao)
{
    const QString tag = QStringLiteral("uDmCadastros 0030 ");
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        switch (Operacao) {
        case 1: {
            db::Query &q = comando(QStringLiteral(
                "insert into lprax023 (cod_banco, descricao, data_atu) values (:cod_banco, :descricao, :data_atu)"));
            q.setText(QStringLiteral("cod_banco"), Banco.cod_banco);
            q.setText(QStringLiteral("descricao"), RetiraAcentos(Banco.descricao, 0));
            q.setDate(QStringLiteral("data_atu"), DataLida(Banco.data_atu));
            q.exec();
            break;
        }
        // cod_banco appears just in the where clause, so a bank's code cannot be changed this way.
        // The number of rows touched is not examined: an unknown code changes nothing and is not
        // an error.
        case 2: {
            db::Query &q = comando(QStringLiteral(
                "update lprax023 set descricao = :descricao, data_atu = :data_atu where cod_banco = :cod_banco"));
            q.setText(QStringLiteral("descricao"), RetiraAcentos(Banco.descricao, 0));
            q.setDate(QStringLiteral("data_atu"), DataLida(Banco.data_atu));
            q.setText(QStringLiteral("cod_banco"), Banco.cod_banco);
            q.exec();
            break;
        }
        // Only cod_banco is used here, so the record of a delete needs no description and no valid
        // date.
        case 3: {
            db::Query &q = comando(QStringLiteral("delete from lprax023 where cod_banco = :cod_banco"));
            q.setText(QStringLiteral("cod_banco"), Banco.cod_banco);
            q.exec();
            break;
        }
        // The throw stays inside the try on purpose: an unknown operation is logged and ends the
        // transaction in the same way as a failed statement.
        default:
            throw db::Error(QStringLiteral("operation %1 is not one of the bank writer's").arg(Operacao));
        }
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}

// Same operations as the bank writer, with an agency identified by num_agen and cod_banco
// together. The state lookup comes before the transaction and also runs for a delete, so a failing
// lookup stops any of the three.
bool TDmCadastros::GravaDadosAgencia(int Operacao, TAgencia Agencia, bool EmTransacao)
{
    const QString tag = QStringLiteral("uDmCadastros 0033 ");
    // The editor passes the state's letters; the row stores its code when
    // the state is known.
    m_main.ReiniciaConsulta(true);
    try {
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select uf from nprax013 where sigla = :sigla"));
        qryConsulta1.setText(QStringLiteral("sigla"), Agencia.uf_agenc);
        qryConsulta1.open();
        // Without a matching row uf_agenc keeps the text it came with. A value that is not a known
        // sigla, such as a code already translated, is therefore stored unchanged.
        if (!qryConsulta1.eof())
            Agencia.uf_agenc = qryConsulta1.asString(QStringLiteral("uf"));
        qryConsulta1.close();
    } catch (const db::Error &e) {
        qryConsulta1.close();
        m_main.ReiniciaConsulta(false);
        GravaLogErro(tag + e.message());
        // No transaction has been started yet, so there is nothing to end here, even when the
        // caller holds one; that one remains the caller's to finish.
        return false;
    }
    m_main.ReiniciaConsulta(false);

    // Created after the reading query has been closed and its mode switched back.
    Gravacao gravacao(m_main, EmTransacao);
    if (!gravacao.iniciada())
        return false;
    bool ok = true;
    try {
        switch (Operacao) {
        case 1: {
            db::Query &q = comando(QStringLiteral(
                "insert into lprax024 (num_agen, nome_agenc, uf_agenc, cod_banco, data_atu) "
                "values (:num_agen, :nome_agenc, :uf_agenc, :cod_banco, :data_atu)"));
            q.setText(QStringLiteral("num_agen"), Agencia.num_agen);
            q.setText(QStringLiteral("nome_agenc"), RetiraAcentos(Agencia.nome_agenc, 0));
            q.setText(QStringLiteral("uf_agenc"), Agencia.uf_agenc);
            q.setText(QStringLiteral("cod_banco"), Agencia.cod_banco);
            q.setDate(QStringLiteral("data_atu"), DataLida(Agencia.data_atu));
            q.exec();
            break;
        }
        // The two key columns are in the where clause and not in the set list, so moving an agency
        // to another bank or number takes a delete and an insert.
        case 2: {
            db::Query &q = comando(QStringLiteral(
                "update lprax024 set nome_agenc = :nome_agenc, uf_agenc = :uf_agenc, data_atu = :data_atu "
                "where num_agen = :num_agen and cod_banco = :cod_banco"));
            q.setText(QStringLiteral("nome_agenc"), RetiraAcentos(Agencia.nome_agenc, 0));
            q.setText(QStringLiteral("uf_agenc"), Agencia.uf_agenc);
            q.setDate(QStringLiteral("data_atu"), DataLida(Agencia.data_atu));
            q.setText(QStringLiteral("num_agen"), Agencia.num_agen);
            q.setText(QStringLiteral("cod_banco"), Agencia.cod_banco);
            q.exec();
            break;
        }
        case 3: {
            db::Query &q = comando(
                QStringLiteral("delete from lprax024 where num_agen = :num_agen and cod_banco = :cod_banco"));
            q.setText(QStringLiteral("num_agen"), Agencia.num_agen);
            q.setText(QStringLiteral("cod_banco"), Agencia.cod_banco);
            q.exec();
            break;
        }
        // As in the bank writer, the error goes through the catch below and not straight to the
        // caller.
        default:
            throw db::Error(QStringLiteral("operation %1 is not one of the agency writer's").arg(Operacao));
        }
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    return gravacao.encerra(ok, tag);
}
