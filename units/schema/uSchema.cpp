// The catalogue as a whole: look-up by name, the columns of a table in each
// database, the definition statements built from it, and the fixed rows of a
// new main database.
#include "uSchema.h"

#include "FbDatabase.h"
#include "uCriptografia.h"

#include <QHash>
#include <vector>

namespace schema {

namespace {

// The history keeps neither the link checksum nor the transmitter flag of
// an establishment.
bool ForaDoHistorico(const Tabela &tabela, const Coluna &coluna)
{
    // Both names are lowered first, so the spelling used in the catalogue does not matter.
    // ColunasNaBase asks this only for registry copies.
    const QString t = QString::fromLatin1(tabela.nome).toLower();
    const QString c = QString::fromLatin1(coluna.nome).toLower();
    return (t == QLatin1String("lprax004") && c == QLatin1String("st_volkgerado_transmissor"))
        || (t == QLatin1String("lprax021") && c == QLatin1String("checksum"));
}

// The columns that every registry copy of the history ends with.
const Coluna kStatusHistorico = {"status", Tipo::Texto, 1, "",
                                 "width: the closing's mark \"1\" and the registry status copied into it"};
// status is kept apart because a table may already have one. These three are appended without such
// a test, so a table copied as CopiaRegistro must not declare columns of these names.
const Coluna kColunasHistorico[] = {
    {"cmpt_ini", Tipo::Texto, 6, "", "width: competence YYYYMM from which the version holds"},
    {"cmpt_fim", Tipo::Texto, 6, "", "width: competence YYYYMM up to which the version holds, 999912 while open"},
    {"dt_hist", Tipo::Data, 0, "", "type: the date, without time of day, on which the version was written"},
};

const std::vector<Tabela> &Catalogo()
{
    // Built on first use and never changed afterwards. The index and the pointers from BuscaTabela
    // refer to elements of this vector, so growing it later would leave them dangling.
    static const std::vector<Tabela> todas = [] {
        std::vector<Tabela> v;
        // The order of the parts is the catalogue order, which Tabelas hands out and DdlBase
        // follows when it lists the statements.
        for (auto parte : {TabelasRegistro(), TabelasRegistro2(), TabelasReferencia(), TabelasControle()})
            v.insert(v.end(), parte.begin(), parte.end());
        return v;
    }();
    return todas;
}

const QHash<QString, const Tabela *> &Indice()
{
    static const QHash<QString, const Tabela *> indice = [] {
        QHash<QString, const Tabela *> h;
        // The loop must bind by reference, since the address of a copy would not outlive its pass.
        // If two entries had the same name, the later one would replace the earlier.
        for (const Tabela &t : Catalogo())
            h.insert(QString::fromLatin1(t.nome).toUpper(), &t);
        return h;
    }();
    return indice;
}

// Primary-key columns of the table in that database (upper case).
QStringList ChaveNaBase(const Tabela &tabela, Base base)
{
    // In the history only plain copies of reference tables keep their key. A registry copy holds
    // several versions of one row, told apart by competence, so the main key would repeat.
    if (base == Base::Historico && tabela.historico != Historico::CopiaReferencia)
        return {};
    QStringList out;
    for (const QString &c : SeparaColunas(tabela.chavePrimaria))
        out << c.toUpper();
    return out;
}

} // namespace

std::span<const Tabela> Tabelas()
{
    // The span refers to the static vector, so it stays valid after the call.
    return Catalogo();
}

const Tabela *BuscaTabela(const QString &nome)
{
    // The name is raised to upper case like the keys of the index. The result belongs to the
    // catalogue and must not be deleted.
    return Indice().value(nome.toUpper(), nullptr);
}

QStringList SeparaColunas(const char *lista)
{
    QStringList out;
    // A null list is allowed because chaveImportacao may be nullptr.
    if (!lista)
        return out;
    // Skipping empty parts makes an empty text give an empty list instead of one nameless column;
    // LeListaCodigos recognises a table without a primary key by that.
    for (const QString &c : QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

bool TabelaNaBase(const Tabela &tabela, Base base)
{
    // The group alone separates the main database from the postal-code one, so no table is in
    // both. The history is decided by a field of its own.
    switch (base) {
    case Base::Principal:
        return tabela.grupo != Grupo::Cep;
    case Base::Historico:
        return tabela.historico != Historico::Nenhum;
    case Base::Cep:
        return tabela.grupo == Grupo::Cep;
    }
    return false;
}

bool ExisteNaVersao(const char *desde, const char *versao)
{
    // Without `versao` everything exists, and an entry without `desde` is in every version. The
    // comparison is by text: "2.8.40" comes before "3.1.70", but "2.10.05" would sort before
    // "2.8.40", so the numbers must keep their digit counts.
    return !versao || !desde || !*desde || QLatin1String(desde) <= QLatin1String(versao);
}

QList<Coluna> ColunasNaBase(const Tabela &tabela, Base base, const char *versao)
{
    QList<Coluna> out;
    if (!TabelaNaBase(tabela, base))
        return out;
    // Only registry copies lose columns and gain the history ones; the other two kinds of copy
    // keep the table's own columns.
    const bool copia = base == Base::Historico && tabela.historico == Historico::CopiaRegistro;
    bool temStatus = false;
    for (const Coluna &c : tabela.colunas) {
        if ((copia && ForaDoHistorico(tabela, c)) || !ExisteNaVersao(c.desde, versao))
            continue;
        // Noted only for a column that passed the version filter. If a table's own status is newer
        // than `versao`, the history's status is appended in its place.
        if (QString::fromLatin1(c.nome).compare(QLatin1String("status"), Qt::CaseInsensitive) == 0)
            temStatus = true;
        out << c;
    }
    if (copia) {
        if (!temStatus)
            out << kStatusHistorico;
        // These are added whatever `versao` says.
        for (const Coluna &c : kColunasHistorico)
            out << c;
    }
    return out;
}

QString TipoSql(const Coluna &coluna)
{
    switch (coluna.tipo) {
    case Tipo::Texto:
        return QStringLiteral("VARCHAR(%1) CHARACTER SET WIN1252").arg(coluna.tamanho);
    case Tipo::Inteiro:
        return QStringLiteral("INTEGER");
    case Tipo::Data:
        return QStringLiteral("DATE");
    case Tipo::DataHora:
        return QStringLiteral("TIMESTAMP");
    }
    return {};
}

QString DdlTabela(const Tabela &tabela, Base base, const char *versao)
{
    // The key names come in upper case, and the test below compares them with names raised in the
    // same way.
    const QStringList chave = ChaveNaBase(tabela, base);
    QStringList linhas;
    for (const Coluna &c : ColunasNaBase(tabela, base, versao)) {
        const QString nome = QString::fromLatin1(c.nome).toUpper();
        QString linha = QStringLiteral("  %1 %2").arg(nome, TipoSql(c));
        // A primary key can only be added on columns declared NOT NULL.
        if (chave.contains(nome))
            linha += QStringLiteral(" NOT NULL");
        linhas << linha;
    }
    // CriaTabelas cuts the last character off before running the statement, so the text must end
    // in exactly one semicolon with nothing after it.
    return QStringLiteral("CREATE TABLE %1 (\n%2\n);")
        .arg(QString::fromLatin1(tabela.nome).toUpper(), linhas.join(QStringLiteral(",\n")));
}

QStringList DdlBase(Base base, const char *versao)
{
    QStringList out;
    // A table must both belong to the database and be old enough; the columns are then filtered
    // again by version in ColunasNaBase.
    for (const Tabela &t : Catalogo())
        if (TabelaNaBase(t, base) && ExisteNaVersao(t.desde, versao))
            out << DdlTabela(t, base, versao);
    return out;
}

bool CriaTabelas(db::Database &bd, Base base, QString *erro, const char *versao)
{
    for (const QString &ddl : DdlBase(base, versao)) {
        // One transaction per table means that tables made before a failure remain. Running the
        // function again on the same database would then stop at the first of them, so it needs a
        // database without these tables.
        db::Transaction tr(&bd);
        try {
            tr.start();
            db::Query q(&bd, &tr);
            QString sql = ddl;
            sql.chop(1); // the statement runs without its terminator
            q.setSql(sql);
            q.exec();
            tr.commit();
        } catch (const db::Error &e) {
            // start() may be what failed, and then there is nothing to roll back.
            if (tr.active())
                tr.rollback();
            if (erro)
                *erro = ddl + QLatin1Char('\n') + e.message();
            return false;
        }
    }
    return true;
}

namespace {

// The reference-file catalogue: one row per base with a freshness code, named
// as the web reference-base catalogue names them.
struct ArquivoReferencia {
    const char *codigo;
    const char *nome;
};
const ArquivoReferencia kArquivosReferencia[] = {
    {"01", "Profissionais Brasil"},
    {"02", "Equipes Brasil"},
    {"03", "SAMU Brasil"},
    {"04", "VOLK Válidos/Expirados"},
    {"05", "Municípios Brasil   /   Incentivo e Adesão Municipal"},
    {"06", "Terceiros Brasil"},
    {"07", "Natureza Jurídica   /   ONG/OS/OSCIP"},
};
// Days after which a loaded base counts as out of date: the bases are
// published per competence, so a month.
constexpr int kPeriodicidadeDias = 30;

} // namespace

bool GravaLinhasIniciais(db::Database &bd, QString *erro)
{
    // The tables cprax000 and cprax001 must exist, so CriaTabelas for the main database comes
    // first. Nothing here looks for existing rows, so this is meant to run once per new database.
    db::Transaction tr(&bd);
    try {
        tr.start();
        db::Query q(&bd, &tr);
        // The version and the control dates, stamped as the upgrade stamps a
        // base brought to this version; the dates are kept enciphered.
        q.setSql(QStringLiteral(
            "insert into cprax000 (versao, versao_ant, dt_versao, dt_ultima_atu_sist, fl_leu_msg_versao, "
            "dt_ultimo_informe, fl_exigir_consistencia) values (:versao, :versao_ant, :dt_versao, "
            ":dt_ultima_atu_sist, :fl_leu_msg_versao, :dt_ultimo_informe, :fl_exigir_consistencia)"));
        q.setText(QStringLiteral("versao"), QString::fromLatin1(VersaoPrograma));
        // A new base has no earlier version to record.
        q.setNull(QStringLiteral("versao_ant"));
        q.setText(QStringLiteral("dt_versao"), CriptografaTexto(QString::fromLatin1(DataVersao)));
        q.setText(QStringLiteral("dt_ultima_atu_sist"), CriptografaTexto(QString::fromLatin1(DataVersao)));
        q.setText(QStringLiteral("fl_leu_msg_versao"), QStringLiteral("N"));
        q.setNull(QStringLiteral("dt_ultimo_informe"));
        q.setText(QStringLiteral("fl_exigir_consistencia"), QStringLiteral("N"));
        q.exec();

        // The same query object takes a second statement within the same transaction, so an error
        // in any row also removes the cprax000 row.
        q.setSql(QStringLiteral(
            "insert into cprax001 (codigo_arquivo, nome_arquivo, periodicidade, dt_ultima_atualizacao, "
            "cmpt_ultima_atualizacao) values (:codigo, :nome, :periodicidade, :dt, :cmpt)"));
        for (const ArquivoReferencia &a : kArquivosReferencia) {
            q.setText(QStringLiteral("codigo"), QString::fromLatin1(a.codigo));
            // The names contain accented letters and are decoded as UTF-8; Latin-1 would turn each
            // such letter into two characters. The codes are plain digits, where both decodings
            // agree.
            q.setText(QStringLiteral("nome"), QString::fromUtf8(a.nome));
            q.setInt(QStringLiteral("periodicidade"), kPeriodicidadeDias);
            // All seven rows start with the same date and competence, those of the build, and not
            // the day on which the database is created.
            q.setText(QStringLiteral("dt"), CriptografaTexto(QString::fromLatin1(DataVersao)));
            q.setText(QStringLiteral("cmpt"), CriptografaTexto(QString::fromLatin1(CompetenciaVersao)));
            q.exec();
        }
        tr.commit();
        return true;
    } catch (const db::Error &e) {
        if (tr.active())
            tr.rollback();
        if (erro)
            *erro = e.message();
        return false;
    }
}

} // namespace schema
