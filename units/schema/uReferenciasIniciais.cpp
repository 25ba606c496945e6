/*
 * Reads tab-separated reference files from a folder, checks them line by line, and inserts their
 * rows into tables that are still empty. The two Carrega functions read and check the files they
 * need before opening a transaction, so a bad line ends the run with nothing written. Rows travel
 * as text fields, in LinhasRegistro and TListaCodigos, from the readers to the Grava functions,
 * which count each insert in a shared TContagemReferencias. The registry and postal-code databases
 * are written one after the other in separate transactions, so the first stays committed when the
 * second fails.
 */
#include "uReferenciasIniciais.h"

#include "FbDatabase.h"
#include "uSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The banks the editors offer (lprax023) are kept by the users; a new
// installation starts with the national banks the establishment editor asks
// for. They are never put into the templates the upgrade builds a base
// from, which copies the old base's own banks.
constexpr const char *kTabelaBancos = "lprax023";

// numero counts every physical line from 1, comments and blank lines included, so an error message
// points at the line a text editor shows.
struct Linha {
    int numero = 0;
    QStringList campos;
};

// The data lines of a file, each split at its tabs into `colunas` fields
// checked against `formatos` (one pattern per field).
bool LeArquivo(const QString &arquivo, const QList<QRegularExpression> &formatos, QList<Linha> &linhas,
               QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("%1: %2").arg(arquivo, f.errorString());
        return false;
    }
    const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < texto.size(); ++i) {
        QString l = texto[i];
        // In a file with CR LF line ends the CR would otherwise stay at the end of the last field.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Only a '#' in the very first column marks a comment. A line of nothing but blanks or
        // tabs is skipped too, as is the empty piece after the final line end.
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        Linha linha{i + 1, l.split(QLatin1Char('\t'))};
        // The field count is compared first and the loop stops once serve is false, so
        // linha.campos is never indexed past its end.
        bool serve = linha.campos.size() == formatos.size();
        for (qsizetype c = 0; serve && c < formatos.size(); ++c)
            serve = formatos[c].match(linha.campos[c]).hasMatch();
        // Rows accepted before the bad line remain in `linhas`; the callers give up the whole load
        // on false and do not use them.
        if (!serve) {
            erro = QStringLiteral("%1, linha %2: fora do formato (\"%3\")").arg(arquivo).arg(linha.numero).arg(l);
            return false;
        }
        linhas << linha;
    }
    return true;
}

// The anchors make the pattern cover the whole field: "\\d{2}" accepts "35" but not "355". A
// pattern with alternatives would need its own group, since each anchor would bind to one
// alternative only.
QRegularExpression Formato(const char *padrao)
{
    return QRegularExpression(QLatin1Char('^') + QLatin1String(padrao) + QLatin1Char('$'));
}

// A name as the national files keep it: capitals without accents, its
// other characters (the apostrophe of "D'Oeste") as they are.
QString NomeNacional(const QString &nome)
{
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // loop drops the mark: "São" becomes S, a, tilde, o and ends as "SAO".
    QString sem;
    for (const QChar c : nome.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            sem += c;
    return sem.toUpper();
}

bool TabelaVazia(db::Database &bd, db::Transaction &tr, const char *tabela)
{
    // One row is enough for the answer. The query runs in the caller's transaction, so it also
    // sees rows inserted earlier in that same transaction.
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select first 1 1 from %1").arg(QLatin1String(tabela)));
    q.open();
    const bool vazia = q.eof();
    q.close();
    return vazia;
}

// Runs `grava` in one transaction of the database: committed when it ran
// through, rolled back on an error, whose text goes to `erro`.
template <class Grava>
bool NaTransacao(db::Database &bd, QString &erro, Grava &&grava)
{
    db::Transaction tr(&bd);
    try {
        tr.start();
        // The callable reports failure only by throwing db::Error. A plain return, as for a table
        // that already holds rows, leads to the commit.
        grava(tr);
        tr.commit();
    } catch (const db::Error &e) {
        erro = QStringLiteral("%1: %2").arg(bd.databaseName(), e.message());
        // A rollback can fail as well, for instance on a lost connection. Its error is dropped so
        // that `erro` keeps the first cause, and active() covers the case where start() itself
        // failed.
        try {
            if (tr.active())
                tr.rollback();
        } catch (const db::Error &) {
        }
        return false;
    }
    return true;
}

// A value as the national files keep it: printable characters of the
// national character set, capitals without accents.
bool ValorNacional(const QString &valor)
{
    // An empty value passes. "MÉDICO" is refused because É is U+00C9, above 0x7e, even though it
    // is a capital.
    for (const QChar c : valor)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c.isLower())
            return false;
    return true;
}

} // namespace

QStringList ArquivosListasCodigos(const QString &pasta)
{
    // The pattern leaves out the bank file, which CarregaReferenciasIniciais looks for by itself.
    // A folder without matching files gives an empty list, which is no error.
    const QDir dir(pasta);
    QStringList arquivos;
    for (const QString &nome : dir.entryList({QStringLiteral("nprax*.txt")}, QDir::Files, QDir::Name))
        arquivos << dir.filePath(nome);
    return arquivos;
}

bool LeListaCodigos(const QString &arquivo, TListaCodigos &lista, QString &erro)
{
    // Starting from a fresh list keeps rows of an earlier call out. After a failure the list may
    // be partly filled.
    lista = TListaCodigos();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("%1: %2").arg(arquivo, f.errorString());
        return false;
    }
    // Always returns false, so `return recusa(...)` fills the message and ends the reading in one
    // step.
    const auto recusa = [&](int linha, const QString &motivo) {
        erro = QStringLiteral("%1, linha %2: %3").arg(arquivo).arg(linha).arg(motivo);
        return false;
    };
    // Doubles as the reader's state: while it is null the next line that is neither blank nor a
    // comment is the header, and afterwards every such line is data.
    const schema::Tabela *tabela = nullptr;
    QList<schema::Coluna> colunas;
    QList<int> chave; // positions of the key columns in the file
    bool semChave = false;
    QSet<QString> chaves;
    const QStringList texto = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < texto.size(); ++i) {
        QString l = texto[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList campos = l.split(QLatin1Char('\t'));
        if (!tabela) {
            // The header: the table, then its columns in the table's order.
            tabela = schema::BuscaTabela(campos.first());
            // The null test must come first because the last test dereferences tabela. The look-up
            // ignores letter case but the name tests do not, so "NPRAX026" is refused even where
            // nprax026 is in the catalogue.
            if (!tabela || !(campos.first().startsWith(u"nprax") || campos.first() == QLatin1String(kTabelaBancos))
                || !schema::TabelaNaBase(*tabela, schema::Base::Principal))
                return recusa(i + 1, QStringLiteral("\"%1\" não é uma tabela de códigos nacionais").arg(campos.first()));
            // The name is taken from the catalogue, not from the file, because GravaListas puts it
            // into the text of its SQL.
            lista.tabela = QString::fromLatin1(tabela->nome);
            const QList<schema::Coluna> todas = schema::ColunasNaBase(*tabela, schema::Base::Principal);
            // proxima only moves forward, which enforces the order. With table columns a, b, c the
            // header "a c" skips b and passes, while "c a" takes c, leaves proxima at 3 and fails
            // on a. A repeated column fails in the same way.
            qsizetype proxima = 0;
            for (qsizetype c = 1; c < campos.size(); ++c) {
                while (proxima < todas.size() && campos[c] != QLatin1String(todas[proxima].nome))
                    ++proxima;
                if (proxima == todas.size())
                    return recusa(i + 1, QStringLiteral("coluna \"%1\" fora da ordem da tabela %2")
                                             .arg(campos[c], lista.tabela));
                colunas << todas[proxima++];
                lista.colunas << campos[c];
            }
            // A table without a primary key (the councils per occupation, the
            // provider kinds) pairs codes: its code, the first column, must
            // be given, and no row may come twice.
            QStringList colunasChave = schema::SeparaColunas(tabela->chavePrimaria);
            semChave = colunasChave.isEmpty();
            if (semChave && !todas.isEmpty())
                colunasChave << QString::fromLatin1(todas.first().nome);
            for (const QString &k : std::as_const(colunasChave)) {
                const qsizetype pos = lista.colunas.indexOf(k);
                if (pos < 0)
                    return recusa(i + 1, QStringLiteral("falta a coluna-chave \"%1\"").arg(k));
                chave << int(pos);
            }
            continue;
        }
        // Equal counts let the code below index campos by column position. An empty last value
        // still needs its tab.
        if (campos.size() != colunas.size())
            return recusa(i + 1, QStringLiteral("%1 campos em vez de %2").arg(campos.size()).arg(colunas.size()));
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            const QString &v = campos[c];
            // Nine digits keep the number within a 32-bit INTEGER, whose limit 2147483647 has ten;
            // signs are not accepted. Every other type takes the text branch, so a date column,
            // with tamanho 0, admits only an empty value.
            const bool serve = colunas[c].tipo == schema::Tipo::Inteiro
                                   ? (v.isEmpty() || QRegularExpression(QStringLiteral("^\\d{1,9}$")).match(v).hasMatch())
                                   : (ValorNacional(v) && v.size() <= colunas[c].tamanho);
            if (!serve || v != v.trimmed())
                return recusa(i + 1, QStringLiteral("valor \"%1\" não cabe na coluna %2").arg(v, lista.colunas[c]));
        }
        QStringList valoresChave;
        // GravaListas stores an empty value as null, which a primary-key column cannot hold.
        for (const int k : std::as_const(chave)) {
            if (campos[k].isEmpty())
                return recusa(i + 1, QStringLiteral("chave vazia"));
            valoresChave << campos[k];
        }
        // Fields cannot contain a tab, as the line was split at tabs, so the joined text is
        // unambiguous: "1" and "23" differ from "12" and "3". Without a primary key the whole row
        // is compared, and one code may appear in several rows.
        const QString k = (semChave ? campos : valoresChave).join(QLatin1Char('\t'));
        if (chaves.contains(k))
            return recusa(i + 1, QStringLiteral("código repetido (%1)")
                                     .arg((semChave ? campos : valoresChave).join(QLatin1Char(' '))));
        chaves.insert(k);
        lista.linhas << campos;
    }
    // Reached when the file is empty or holds only comments. A file with just a header is accepted
    // and yields no rows.
    if (!tabela)
        return recusa(texto.size(), QStringLiteral("sem a linha que nomeia a tabela"));
    return true;
}

namespace {

// The fields of estados are the two-digit code, the letters and the name; those of municipios are
// the seven-digit code, the state's letters and the name. GravaRegistro relies on these positions.
struct LinhasRegistro {
    QList<Linha> estados, municipios;
    QList<TListaCodigos> listas;
};

bool LeRegistro(const QDir &dir, LinhasRegistro &r, QString &motivo)
{
    if (!LeArquivo(dir.filePath(QStringLiteral("estados.txt")), {Formato("\\d{2}"), Formato("[A-Z]{2}"), Formato(".+")},
                   r.estados, motivo)
        || !LeArquivo(dir.filePath(QStringLiteral("municipios.txt")),
                      {Formato("\\d{7}"), Formato("[A-Z]{2}"), Formato(".+")}, r.municipios, motivo))
        return false;
    QSet<QString> tabelas;
    for (const QString &arquivo : ArquivosListasCodigos(dir.path())) {
        r.listas.append(TListaCodigos());
        if (!LeListaCodigos(arquivo, r.listas.last(), motivo))
            return false;
        // The header, not the file name, decides the table, so two files can name the same one.
        // GravaListas would find the table filled by the first list and silently skip the second.
        if (tabelas.contains(r.listas.last().tabela)) {
            motivo = QStringLiteral("%1: a tabela %2 já veio de outro arquivo").arg(arquivo, r.listas.last().tabela);
            return false;
        }
        tabelas.insert(r.listas.last().tabela);
    }
    return true;
}

// Table and column names come from the catalogue, through the check of
// each file's header.
void GravaListas(db::Database &volk, db::Transaction &tr, const QList<TListaCodigos> &listas,
                 TContagemReferencias &contou)
{
    for (const TListaCodigos &lista : listas) {
        if (!TabelaVazia(volk, tr, qPrintable(lista.tabela)))
            continue;
        QStringList parametros;
        // Parameters are numbered by column position: two columns a and b give "(a, b) values
        // (:v0, :v1)".
        for (qsizetype c = 0; c < lista.colunas.size(); ++c)
            parametros << QStringLiteral(":v%1").arg(c);
        db::Query q(&volk, &tr);
        q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(lista.tabela, lista.colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
        for (const QStringList &valores : lista.linhas) {
            // The statement is reused for all rows, so each parameter is set every time, to null
            // or to text, and no value carries over from the row before.
            for (qsizetype c = 0; c < valores.size(); ++c) {
                const QString nome = QStringLiteral("v%1").arg(c);
                if (valores[c].isEmpty())
                    q.setNull(nome);
                else
                    q.setText(nome, valores[c]);
            }
            q.exec();
            ++contou.codigos;
        }
    }
}

// The registry's municipality code is the national one without its check
// digit; each state has a row of its own, its code followed by "0000".
void GravaRegistro(db::Database &volk, db::Transaction &tr, const LinhasRegistro &r, TContagemReferencias &contou)
{
    // Each table is tested on its own, so one that is already filled does not keep the others from
    // being filled.
    if (TabelaVazia(volk, tr, "nprax013")) {
        db::Query q(&volk, &tr);
        q.setSql(QStringLiteral("insert into nprax013 (uf, sigla, descricao) values (:uf, :sigla, :descricao)"));
        for (const Linha &l : r.estados) {
            // Here uf receives the two-digit code and sigla the letters, whereas the uf of
            // nprax005 below receives the letters.
            q.setText(QStringLiteral("uf"), l.campos[0]);
            q.setText(QStringLiteral("sigla"), l.campos[1]);
            q.setText(QStringLiteral("descricao"), NomeNacional(l.campos[2]));
            q.exec();
            ++contou.estados;
        }
    }
    if (TabelaVazia(volk, tr, "nprax005")) {
        db::Query q(&volk, &tr);
        q.setSql(QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values (:cod_mun, :nome_mun, :uf)"));
        const auto insere = [&](const QString &codigo, const QString &nome, const QString &uf) {
            q.setText(QStringLiteral("cod_mun"), codigo);
            q.setText(QStringLiteral("nome_mun"), NomeNacional(nome));
            q.setText(QStringLiteral("uf"), uf);
            q.exec();
            ++contou.municipios;
        };
        // State "35" gets the code "350000", the same six digits in length as a municipality's.
        for (const Linha &l : r.estados)
            insere(l.campos[0] + QStringLiteral("0000"), l.campos[2], l.campos[1]);
        // The seventh digit is cut off: "3550308" is stored as "355030".
        for (const Linha &l : r.municipios)
            insere(l.campos[0].left(6), l.campos[2], l.campos[1]);
    }
    // The lists share the transaction of the states and municipalities, so an error in a list
    // undoes those rows too.
    GravaListas(volk, tr, r.listas, contou);
}

bool Falha(const QString &motivo, const TContagemReferencias &contou, TContagemReferencias *contagem, QString *erro)
{
    // Both output pointers are optional. `contou` must hold only what was really committed, since
    // the caller sees it as the result.
    if (erro)
        *erro = motivo;
    if (contagem)
        *contagem = contou;
    return false;
}

bool Sucesso(const TContagemReferencias &contou, TContagemReferencias *contagem, QString *erro)
{
    if (contagem)
        *contagem = contou;
    if (erro)
        erro->clear();
    return true;
}

} // namespace

bool CarregaReferenciasRegistro(db::Database &volk, const QString &pasta, TContagemReferencias *contagem,
                                QString *erro)
{
    TContagemReferencias contou;
    QString motivo;
    LinhasRegistro r;
    // `contou` may already include inserts that the rollback took back, so a failure reports a
    // fresh, all-zero count instead.
    if (!LeRegistro(QDir(pasta), r, motivo)
        || !NaTransacao(volk, motivo, [&](db::Transaction &tr) { GravaRegistro(volk, tr, r, contou); }))
        return Falha(motivo, TContagemReferencias(), contagem, erro);
    return Sucesso(contou, contagem, erro);
}

bool CarregaReferenciasIniciais(db::Database &volk, db::Database &cep, const QString &pasta,
                                TContagemReferencias *contagem, QString *erro)
{
    TContagemReferencias contou;
    QString motivo;
    const QDir dir(pasta);
    LinhasRegistro r;
    QList<Linha> ceps;
    QList<TListaCodigos> bancos;
    const QString arquivoBancos = dir.filePath(QLatin1String(kTabelaBancos) + QStringLiteral(".txt"));
    // The bank file is optional, but once present it must pass the same checks as the other lists
    // or nothing is loaded.
    if (QFileInfo::exists(arquivoBancos)) {
        bancos.append(TListaCodigos());
        if (!LeListaCodigos(arquivoBancos, bancos.last(), motivo))
            return Falha(motivo, contou, contagem, erro);
    }
    // ceps.txt is read before the first write and is required even when the postal-code table
    // already has rows.
    if (!LeRegistro(dir, r, motivo)
        || !LeArquivo(dir.filePath(QStringLiteral("ceps.txt")), {Formato("\\d{8}"), Formato("[A-Z]{2}"), Formato("\\d{7}")},
                      ceps, motivo))
        return Falha(motivo, contou, contagem, erro);
    // Bank rows are counted in codigos together with the national lists and are rolled back with
    // the registry rows.
    if (!NaTransacao(volk, motivo, [&](db::Transaction &tr) {
            GravaRegistro(volk, tr, r, contou);
            GravaListas(volk, tr, bancos, contou);
        }))
        return Falha(motivo, TContagemReferencias(), contagem, erro);

    const bool postais = NaTransacao(cep, motivo, [&](db::Transaction &tr) {
        // This return leaves only the lambda; the empty transaction is then committed and ceps
        // stays 0.
        if (!TabelaVazia(cep, tr, "lprax001"))
            return;
        db::Query q(&cep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values (:cod_cep, :uf, :cod_mun)"));
        for (const Linha &l : std::as_const(ceps)) {
            q.setText(QStringLiteral("cod_cep"), l.campos[0]);
            q.setText(QStringLiteral("uf"), l.campos[1]);
            // Cut to six digits like the municipalities, so that it matches cod_mun in nprax005.
            q.setText(QStringLiteral("cod_mun"), l.campos[2].left(6));
            q.exec();
            ++contou.ceps;
        }
    });
    if (!postais) {
        // The registry's rows stay: a second run fills the postal codes alone.
        contou.ceps = 0;
        // Unlike the failures above, this one hands out the real counts, because the registry
        // transaction is already committed.
        return Falha(motivo, contou, contagem, erro);
    }
    return Sucesso(contou, contagem, erro);
}
