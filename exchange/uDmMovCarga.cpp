// TdmMov: the load of a whole state or municipal base from tab-separated
// text files (one per registry table), validated against the national code
// tables, with its load report.
//
// The files are outside input. Before anything is replaced every file is
// read whole and checked (its bytes, its lines' column counts); a file that
// does not pass stops the load with a message naming the file and the line.
// The rows go in through one update transaction, so a load that fails leaves
// nothing half-written; and once the databases have been set aside, any
// failure puts them back, so the program never goes on with a half-built base.
#include "uDmMov.h"

#include "Cp1252.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMovCargaTabelas.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// A line may carry more columns than its table, up to this many, and the surplus is dropped. With
// 99 columns it is still accepted, with 100 it stops the load.
constexpr int kMaxColunas = 99;
// The same name is used in two folders: a leftover in the work folder is deleted before
// validation, and the new report is written in the reports folder.
const QString kRelatorio = QStringLiteral("RelatorioDeCarga.txt");

// Each table named by a RegraCodigo must be listed here. A table left out would have no codes in
// m_codigosCarga, so every row checked against it would be rejected as having an invalid code.
const char *const kTabelasCodigos[] = {
    "NPRAX001", "NPRAX003", "NPRAX004", "NPRAX005", "NPRAX006", "NPRAX007", "NPRAX008", "NPRAX010",
    "NPRAX012", "NPRAX014", "NPRAX015", "NPRAX017", "NPRAX018", "NPRAX021", "NPRAX022", "NPRAX023",
    "NPRAX026", "NPRAX046", "NPRAX050", "NPRAX051", "NPRAX052", "NPRAX053", "NPRAX054", "NPRAX055",
    "NPRAX056", "NPRAX057", "NPRAX058", "NPRAX059", "NPRAX069", "NPRAX099", "NPRAX100", "NPRAX101",
};

// One code rule: the code (columns joined) must be in the code table; the
// report text is tipo + ";" + the identifying columns + ";" + the message +
// ";" + the shown columns joined.
struct RegraCodigo {
    const char *tabela;
    // Column numbers are 1-based positions in the file's line. They are joined in the order given,
    // which must be the order in which MontaListaCodigos joins the code table's columns.
    std::vector<int> colunas;
    // GravaRelatorioCarga reads this to choose the layout: '0' means the line already carries both
    // the number and the name to print, '1' means it carries a unit key to be looked up in
    // lprax004.
    char tipo;                        // '0' or '1'
    // Two columns for tipo '0' and one for tipo '1'. The report writer splits the text at ";" and
    // finds its fields by position, so another count would shift the message and the content.
    std::vector<int> identificacao;   // joined by ";"
    const char *mensagem;
    std::vector<int> conteudo;        // joined without separator
    // When set, a failed rule also puts column 1 of the line in the rejected set, so that rows of
    // later tables pointing to that establishment are dropped with it.
    bool rejeitaEstabelecimento = false;
};

// An empty chave turns the repeated-key test off, and an empty codigos means no code is checked.
struct Regras {
    std::vector<int> chave;
    std::vector<RegraCodigo> codigos;
};

// Built once, on the first call. A table with no entry gets an empty Regras from value(), so its
// rows are tested neither for repeated keys nor for codes.
const QHash<QString, Regras> &RegrasPorTabela()
{
    static const QHash<QString, Regras> regras = [] {
        QHash<QString, Regras> r;
        // No key is given, so repeated lines are not looked for here. Only the first rule carries
        // the flag that also rejects the establishment's rows in the other tables.
        r[QStringLiteral("LPRAX004")] = {
            {},
            {{"NPRAX010", {43}, '0', {2, 7}, "TIPO DE UNIDADE INVÁLIDO", {43}, true},
             {"NPRAX008", {40}, '1', {1}, "NATUREZA DA ORGANIZAÇÃO INVÁLIDA", {40}},
             {"NPRAX007", {20}, '1', {1}, "ATIVIDADE INVÁLIDA", {20}},
             {"NPRAX006", {42}, '1', {1}, "ESFERA ADMINISTRATIVA INVÁLIDA", {42}},
             {"NPRAX005", {32}, '1', {1}, "MUNICÍPIO GESTOR INVÁLIDO", {32}}}};
        r[QStringLiteral("LPRAX002")] = {{2, 1, 3}, {{"NPRAX001", {1}, '1', {2}, "LEITO INVÁLIDO", {1}}}};
        r[QStringLiteral("LPRAX006")] = {{1, 2, 3},
                                         {{"NPRAX004", {2}, '1', {1}, "ATENDIMENTO PRESTADO INVÁLIDO", {2}},
                                          {"NPRAX003", {3}, '1', {1}, "CONVÊNIO INVÁLIDO", {3}}}};
        r[QStringLiteral("LPRAX007")] = {{1, 2, 3}, {{"NPRAX012", {2}, '1', {1}, "PROGRAMA INVÁLIDO", {2}}}};
        r[QStringLiteral("LPRAX008")] = {{2, 1}, {{"NPRAX014", {1}, '1', {2}, "REJEITO INVÁLIDO", {1}}}};
        r[QStringLiteral("LPRAX009")] = {{1, 2, 3}, {{"NPRAX015", {2}, '1', {1}, "SERVIÇO DE APOIO INVÁLIDO", {2}}}};
        r[QStringLiteral("LPRAX014")] = {{1, 2}, {{"NPRAX017", {2}, '1', {1}, "COMISSÃO INVÁLIDA", {2}}}};
        r[QStringLiteral("LPRAX015")] = {{1, 2}, {{"NPRAX021", {2}, '1', {1}, "INSTALAÇÃO FÍSICA INVÁLIDA", {2}}}};
        // The referenced service code takes two columns: with "110" in column 2 and "001" in
        // column 6, the text looked up is "NPRAX022110001".
        r[QStringLiteral("LPRAX019")] = {
            {1, 2, 6, 3},
            {{"NPRAX022", {2, 6}, '1', {1}, "SERVIÇO REFERENCIADO INVÁLIDO", {2, 6}},
             {"NPRAX005", {5}, '1', {1}, "MUNICÍPIO/SERVIÇO REFERENCIADO INVÁLIDO", {5}}}};
        r[QStringLiteral("LPRAX020")] = {{2, 3}, {{"NPRAX023", {3}, '1', {2}, "EQUIPAMENTO INVÁLIDO", {3}}}};
        r[QStringLiteral("LPRAX021")] = {{3, 1, 2, 4, 8},
                                         {{"NPRAX026", {2}, '1', {1}, "CBO/VÍNCULO PROFISSIONAL INVÁLIDO", {2}}}};
        // The order {3, 2} matters: column 3 of the file answers to the first column of NPRAX018
        // and column 2 to its second. Swapped, valid pairs would not be found.
        r[QStringLiteral("LPRAX032")] = {
            {1, 2, 7, 3, 4, 13},
            {{"NPRAX018", {3, 2}, '1', {1}, "CLASSIFICAÇÃO/SERVIÇO ESPECIALIZADO INVÁLIDO", {3, 2}}}};
        r[QStringLiteral("LPRAX034")] = {{1, 2, 3}, {{"NPRAX026", {3}, '1', {1}, "CBO/COOPERATIVA INVÁLIDO", {3}}}};
        r[QStringLiteral("LPRAX037")] = {{1, 2, 3}, {{"NPRAX046", {5}, '1', {1}, "TIPO DE EQUIPE INVÁLIDO", {2}}}};
        r[QStringLiteral("LPRAX038")] = {{1, 2, 3, 4}, {}};
        r[QStringLiteral("LPRAX039")] = {{1, 2}, {{"NPRAX005", {9}, '1', {1}, "MUNICÍPIO/RES. TERAPÊUTICA", {9}}}};
        // These tables have only the repeated-key test, on their first two columns.
        for (const char *t : {"LPRAX045", "LPRAX046", "LPRAX051", "LPRAX053", "LPRAX072"})
            r[QLatin1String(t)] = {{1, 2}, {}};
        return r;
    }();
    return regras;
}

// The column of the establishment key that the rejected-establishment test
// reads; 0 for the files it does not apply to. The professionals' layout
// has no column 58, so their lines are never tested.
int ColunaEstabelecimento(const QString &tabela)
{
    // Zero switches the test off in ValidaArquivosCarga, which looks in the rejected set only when
    // the column number is above zero.
    static const QSet<QString> semTeste{QStringLiteral("LPRAX004"), QStringLiteral("LPRAX005"),
                                        QStringLiteral("LPRAX023"), QStringLiteral("LPRAX024"),
                                        QStringLiteral("LPRAX018")};
    if (semTeste.contains(tabela))
        return 0;
    if (tabela == QLatin1String("LPRAX002") || tabela == QLatin1String("LPRAX008")
        || tabela == QLatin1String("LPRAX020"))
        return 2;
    if (tabela == QLatin1String("LPRAX021"))
        return 3;
    return 1;
}

// The position n counts from 1, as in the rules. A position outside the line gives an empty string
// instead of failing, so short rows can be passed in freely.
QString Coluna(const QStringList &colunas, int n)
{
    return n >= 1 && n <= colunas.size() ? colunas.at(n - 1) : QString();
}

// Empty columns keep their place between separators. Without a separator, "1" with "23" and "12"
// with "3" both give "123", which is why row keys are joined with a tab.
QString Junta(const QStringList &colunas, const std::vector<int> &quais, const QString &separador = QString())
{
    QStringList partes;
    for (int n : quais)
        partes << Coluna(colunas, n);
    return partes.join(separador);
}

// True only when the whole text reads as a 64-bit integer; an empty text, letters or a number too
// large give false.
bool Inteiro(const QString &s)
{
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// This text goes into the bank and branch rows and is parsed again by GravaTabelasCarga if the
// column is a date, so its format must stay one that the load pass accepts.
QString Hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Events are processed even when there is no label, so the window repaints during the load. Other
// handlers of the program can therefore run in the middle of it.
void Mostra(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

void Avanca(QProgressBar *gauge)
{
    if (gauge)
        gauge->setValue(gauge->value() + 1);
}

// The file `nome` of `pasta` whatever the case of its name; empty when none.
QString ArquivoEmQualquerCaixa(const QString &pasta, const QString &nome)
{
    // The exact name is tried first, which avoids listing the folder in the usual case. The
    // listing serves file systems that tell upper from lower case, and its first match wins.
    const QString exato = QDir(pasta).filePath(nome);
    if (QFileInfo::exists(exato))
        return exato;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir(pasta).filePath(n);
    return {};
}

} // namespace

// ---- Reading and checking the files ------------------------------------------

bool TdmMov::LeArquivosCarga(const QString &pasta, QString &erro)
{
    // Rows of an earlier load must not survive: a table whose file is now absent would otherwise
    // be loaded again from them.
    m_linhasCarga.clear();
    for (const TTabelaCarga &t : TabelasCarga()) {
        const QString tabela = QLatin1String(t.tabela);
        const QString nome = tabela + QStringLiteral(".TXT");
        const QString caminho = ArquivoEmQualquerCaixa(pasta, nome);
        if (caminho.isEmpty())
            continue; // the table stays empty
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, f.errorString());
            return false;
        }
        // The whole file is held in memory, so that all files can be checked before the first
        // change to the base.
        const QByteArray dados = f.readAll();
        QList<QStringList> linhas;
        int numero = 0;
        qsizetype inicio = 0;
        const int esperadas = int(t.colunas.size());
        while (inicio < dados.size()) {
            qsizetype fim = dados.indexOf('\n', inicio);
            // The last line may lack its line feed. With "A\tB\r\nC\tD" (8 bytes) the first pass
            // ends at 4 and moves to 5; the second finds no feed, takes bytes 5 to 7 and leaves
            // the start at 9, which ends the loop.
            if (fim < 0)
                fim = dados.size();
            QByteArray bytes = dados.mid(inicio, fim - inicio);
            inicio = fim + 1;
            ++numero;
            // The carriage return has to go before the byte check below, which would refuse it as
            // a control character. One in the middle of a line is still refused.
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            // The files are Windows-1252: a byte it leaves undefined, or a
            // control character other than the tab, is no text of the base.
            for (const char c : bytes) {
                // Plain char may be signed. Without the cast, accented letters would be negative,
                // fall below 0x20 and be refused.
                const auto b = static_cast<unsigned char>(c);
                if ((b < 0x20 && b != '\t') || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90
                    || b == 0x9D) {
                    erro = QStringLiteral("Arquivo %1, linha %2: caractere inválido (código %3). "
                                          "Nada foi carregado.")
                               .arg(nome)
                               .arg(numero)
                               .arg(b);
                    return false;
                }
            }
            // Converted only after the byte check, so no undefined byte reaches the decoder.
            const QString texto = platform::fromCp1252(bytes);
            if (texto.trimmed().isEmpty()) {
                // A line made only of tabs or spaces also counts as blank, so the column count is
                // not demanded of it. The empty list is what the validation pass recognises and
                // skips.
                linhas << QStringList(); // blank: skipped, never written
                continue;
            }
            const QStringList colunas = texto.split(QLatin1Char('\t'));
            if (colunas.size() < esperadas || colunas.size() > kMaxColunas) {
                erro = QStringLiteral("Arquivo %1, linha %2: %3 colunas, a tabela tem %4. Nada foi carregado.")
                           .arg(nome)
                           .arg(numero)
                           .arg(colunas.size())
                           .arg(esperadas);
                return false;
            }
            // Cutting to the catalogue's width guarantees exactly one value per column, which
            // GravaTabelasCarga relies on when it reads the row by index.
            linhas << colunas.mid(0, esperadas);
        }
        // A file that exists but is empty still gets an entry here. The later passes use the
        // presence of the entry, not the number of rows, to tell whether the file was there.
        m_linhasCarga.insert(tabela, linhas);
    }
    return true;
}

bool TdmMov::CodigoInexistente(const QString &texto) const
{
    // The text is a table name followed directly by a code, such as "NPRAX0051234". One set serves
    // every table because the name keeps equal codes of different tables apart.
    return !m_codigosCarga.contains(texto);
}

// Fills m_codigosCarga, which CodigoInexistente consults, so it has to run before
// ValidaArquivosCarga. It reads in a transaction of its own, apart from the update transaction.
bool TdmMov::MontaListaCodigos(QString &erro)
{
    m_codigosCarga.clear();
    QString usuario;
    db::Transaction tr(&dmMain->ibDbMain);
    try {
        tr.start();
        db::Query q(&dmMain->ibDbMain, &tr);
        for (const char *tabela : kTabelasCodigos) {
            const QString nome = QLatin1String(tabela);
            // Only these two tables have a code made of two columns; for the others the first
            // column alone is the code.
            const bool duas = nome == QLatin1String("NPRAX018") || nome == QLatin1String("NPRAX022");
            // The codes are read by position, so they must be the first columns of the table as it
            // was created.
            q.setSql(QStringLiteral("select * from ") + nome.toLower());
            for (q.open(); !q.eof(); q.next())
                // Stored codes are blank-padded to their width; the code is
                // what they hold.
                m_codigosCarga.insert(nome + q.asString(0).trimmed() + (duas ? q.asString(1).trimmed() : QString()));
            q.close();
        }
        tr.commit();
    } catch (const db::Error &e) {
        // The caller gives a general message as well, but keeps this more exact one because it is
        // already set.
        erro = e.message();
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 002 - ") + e.message());
        return false;
    }
    return true;
}

// ---- Validation pass -----------------------------------------------------------

void TdmMov::ValidaArquivosCarga(QProgressBar *gauge, QLabel *label)
{
    m_validasCarga.clear();
    m_relatorioCarga.clear();
    // Both sets fill up as the tables go by, so the catalogue's order counts: LPRAX004 must come
    // before the tables that point to establishments, and LPRAX018 before LPRAX047.
    QSet<QString> rejeitados, profissionais;
    const QString hoje = Hoje();
    unsigned linhasVistas = 0;
    for (const TTabelaCarga &t : TabelasCarga()) {
        const QString tabela = QLatin1String(t.tabela);
        Mostra(label, QStringLiteral("Validando arquivo de carga   (") + tabela + QStringLiteral(".TXT)"));
        if (!m_linhasCarga.contains(tabela))
            continue;
        const QList<QStringList> &linhas = m_linhasCarga[tabela];
        // Created even if every row is rejected; the load pass treats an empty list like an absent
        // one.
        QList<QStringList> &saida = m_validasCarga[tabela];
        const Regras regras = RegrasPorTabela().value(tabela);
        const int colEstab = ColunaEstabelecimento(tabela);
        QString chaveAnterior;

        // Banks and branches are handled apart: lines are grouped by key, one row is written for
        // each run of equal keys, and lines left out are not reported.
        if (tabela == QLatin1String("LPRAX023") || tabela == QLatin1String("LPRAX024")) {
            const bool bancos = tabela == QLatin1String("LPRAX023");
            QString grupo;
            QStringList ultima;
            // Closes the open group by writing its last line. It does nothing before the first
            // accepted line, when no group is open yet.
            auto fecha = [&] {
                if (grupo.isEmpty())
                    return;
                if (bancos) {
                    // The row is built anew with today's date at its end. It must have as many
                    // values, in the same order, as the catalogue has columns for this table,
                    // since the load pass pairs them by position.
                    saida << QStringList{Coluna(ultima, 1).trimmed(), Coluna(ultima, 2), hoje};
                    // Banks from the file join the known codes, so the branches can be checked
                    // against them. LPRAX023 must therefore be validated before LPRAX024.
                    m_codigosCarga.insert(QStringLiteral("LPRAX023") + Coluna(ultima, 1).trimmed());
                } else
                    saida << QStringList{Coluna(ultima, 1), Coluna(ultima, 2).trimmed(), Coluna(ultima, 3),
                                         Coluna(ultima, 4), hoje};
            };
            for (const QStringList &c : linhas) {
                if (c.isEmpty())
                    continue;
                const QString banco = Coluna(c, bancos ? 1 : 2).trimmed();
                // The code must have three characters and read as a number, and "001" is passed
                // over: "237" stays, "37" and "0237" are skipped.
                if (banco.size() != 3 || banco == QLatin1String("001") || !Inteiro(banco))
                    continue;
                // A branch needs a bank already accepted and a whole number in column 4; otherwise
                // the line is skipped.
                if (!bancos && (CodigoInexistente(QStringLiteral("LPRAX023") + banco) || !Inteiro(Coluna(c, 4))))
                    continue;
                const QString chave = bancos ? banco : banco + Coluna(c, 1);
                // A change of key writes the previous group. For banks 237 (A), 237 (B) and 341
                // (C), reaching 341 writes 237 with B, and the closing call after the loop writes
                // 341 with C.
                if (chave != grupo) {
                    fecha();
                    grupo = chave;
                }
                ultima = c;
            }
            // The group still open when the file ends is written too.
            fecha();
            Avanca(gauge);
            continue;
        }

        for (const QStringList &c : linhas) {
            if (c.isEmpty())
                continue;
            bool rejeita = false;
            if (!regras.chave.empty()) {
                const QString chave = Junta(c, regras.chave, QStringLiteral("\t"));
                // Only the line just before is compared, so repeated keys are caught when they are
                // adjacent. The repeated row is dropped without a report line. Each key has at
                // least two columns and so holds a tab, which keeps the first line from matching
                // the empty initial value.
                rejeita = chave == chaveAnterior;
                // Updated for rejected rows too, so of three equal lines in a row the second and
                // the third are both dropped.
                chaveAnterior = chave;
            }
            for (const RegraCodigo &r : regras.codigos) {
                // All rules are tried even after one fails, so a row with two bad codes gives two
                // report lines.
                if (!CodigoInexistente(QLatin1String(r.tabela) + Junta(c, r.colunas)))
                    continue;
                rejeita = true;
                // For LPRAX002 with "99" in column 1 and "U1" in column 2, an unknown code gives
                // "1;U1;LEITO INVÁLIDO;99".
                m_relatorioCarga << QString(QLatin1Char(r.tipo)) + QLatin1Char(';')
                                        + Junta(c, r.identificacao, QStringLiteral(";")) + QLatin1Char(';')
                                        + QString::fromUtf8(r.mensagem) + QLatin1Char(';') + Junta(c, r.conteudo);
                if (r.rejeitaEstabelecimento)
                    rejeitados.insert(Coluna(c, 1));
            }
            // LPRAX018 has neither rules nor an establishment test, so each professional collected
            // here is also one whose row is kept.
            if (tabela == QLatin1String("LPRAX018"))
                profissionais.insert(Coluna(c, 1));
            if (tabela == QLatin1String("LPRAX047") && !profissionais.contains(Coluna(c, 3))) {
                rejeita = true;
                m_relatorioCarga << QStringLiteral("1;") + Coluna(c, 1)
                                        + QStringLiteral(";PROFISSIONAL/RES. TERAPÊUTICA;") + Coluna(c, 3);
            }
            // Rows dropped along with their establishment add no line of their own; the
            // establishment's line is the one that explains them.
            if (colEstab > 0 && rejeitados.contains(Coluna(c, colEstab)))
                rejeita = true;
            if (!rejeita)
                saida << c;
            // The window stays alive without a round of events for every row.
            if ((++linhasVistas & 511) == 0)
                QCoreApplication::processEvents();
        }
        Avanca(gauge);
    }
}

// ---- Load pass -----------------------------------------------------------------

bool TdmMov::GravaTabelasCarga(QProgressBar *gauge, QLabel *label, QString &erro)
{
    QString usuario;
    // Everything below runs in this one transaction, so either all tables are committed or none.
    if (!dmMain->IniciaTransacao(usuario)) {
        erro = QStringLiteral("Não foi possível iniciar a transação da carga.");
        return false;
    }
    const QDate hoje = QDate::currentDate();
    QString tabela;
    try {
        // Asks the database for each column's declared type, since the files carry only text and
        // the catalogue gives only names.
        db::Query tipos(&dmMain->ibDbMain, &dmMain->ibtUpdates);
        tipos.setSql(QStringLiteral(
            "select trim(rf.rdb$field_name), f.rdb$field_type from rdb$relation_fields rf "
            "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :tabela"));
        db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
        for (const TTabelaCarga &t : TabelasCarga()) {
            tabela = QLatin1String(t.tabela);
            Mostra(label, QStringLiteral("Carregando tabela - ") + tabela);
            const QList<QStringList> linhas = m_validasCarga.value(tabela);
            if (linhas.isEmpty()) {
                // The bar moves once for each file that was present, whether or not any of its
                // rows passed validation.
                if (m_linhasCarga.contains(tabela))
                    Avanca(gauge);
                continue;
            }
            // The column types, for the values that are no text.
            QHash<QString, int> tipo;
            tipos.setText(QStringLiteral("tabela"), tabela);
            // Names are stored in upper case, and the lookup below uses the catalogue's spelling
            // unchanged, so the catalogue must be in upper case to match.
            for (tipos.open(); !tipos.eof(); tipos.next())
                tipo.insert(tipos.asString(0).toUpper(), tipos.asInt(1));
            tipos.close();
            // The table and column names come from the load's own catalogue.
            // Each column's parameter name and type, and each constant's
            // value, are worked out once for all the rows of the table.
            QStringList colunas, parametros, nomesColunas, nomesConstantes, valoresConstantes;
            std::vector<int> tiposColunas, tiposConstantes;
            for (size_t i = 0; i < t.colunas.size(); ++i) {
                colunas << QString::fromLatin1(t.colunas[i]).toLower();
                parametros << QStringLiteral(":p%1").arg(i + 1);
                nomesColunas << QStringLiteral("p%1").arg(i + 1);
                // A column the query did not return is taken as 37, one of the types bound as
                // plain text.
                tiposColunas.push_back(tipo.value(QString::fromLatin1(t.colunas[i]), 37));
            }
            // Constants follow the file's columns and use k1, k2 and so on, so their parameters
            // cannot clash with p1, p2 of the columns.
            for (size_t i = 0; i < t.constantes.size(); ++i) {
                colunas << QString::fromLatin1(t.constantes[i].coluna).toLower();
                parametros << QStringLiteral(":k%1").arg(i + 1);
                nomesConstantes << QStringLiteral("k%1").arg(i + 1);
                tiposConstantes.push_back(tipo.value(QString::fromLatin1(t.constantes[i].coluna), 37));
                // The load's one date, as the date columns take it.
                valoresConstantes << (t.constantes[i].tipo == TConstanteCarga::Hoje
                                          ? TextoDDMMAAAA(hoje)
                                          : QString::fromLatin1(t.constantes[i].valor));
            }
            q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(tabela.toLower(), colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
            // Prepared once per table; each row then only sets the parameters and executes.
            q.prepare();
            // Counts the rows being written, that is, those left by validation and not the lines
            // of the file.
            int numero = 0;
            for (const QStringList &c : linhas) {
                ++numero;
                for (size_t i = 0; i < t.colunas.size(); ++i) {
                    const QString &p = nomesColunas.at(qsizetype(i));
                    const QString &v = c.at(qsizetype(i));
                    // The type chooses how the text is bound: 14, 37 and 261 as it stands, 12 as a
                    // date, 35 as a date with time. Anything else is sent trimmed with a decimal
                    // comma turned into a point, so "12,50" becomes "12.50".
                    const int tp = tiposColunas[i];
                    const QString s = v.trimmed();
                    // An empty column is no value: as an empty text it would
                    // name a row that does not exist in every optional
                    // reference (a residence without professional), and the
                    // keys built after the load would refuse the base.
                    if (s.isEmpty()) {
                        q.setNull(p);
                    } else if (tp == 14 || tp == 37 || tp == 261) {
                        // The untrimmed value is stored, so leading and trailing blanks of a text
                        // column are kept.
                        q.setText(p, v);
                    } else if (tp == 12) {
                        // Two spellings are accepted: "05/03/2020", and "2020-03-05", which may be
                        // followed by a time that is cut off.
                        QDate d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
                        if (!d.isValid())
                            d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
                        // Throwing db::Error sends a bad date down the same path as a database
                        // failure: the whole load is rolled back and the message names the table,
                        // row and column.
                        if (!d.isValid())
                            throw db::Error(QStringLiteral("linha %1, coluna %2: data inválida \"%3\"")
                                                .arg(numero)
                                                .arg(QString::fromLatin1(t.colunas[i]), s));
                        q.setDate(p, d);
                    } else if (tp == 35) {
                        QDateTime d = QDateTime::fromString(s, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                        // A value without a readable time is taken as midnight of its day:
                        // "05/03/2020" becomes 05/03/2020 00:00:00.
                        if (!d.isValid())
                            d = QDateTime(QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
                        if (!d.isValid())
                            throw db::Error(QStringLiteral("linha %1, coluna %2: data inválida \"%3\"")
                                                .arg(numero)
                                                .arg(QString::fromLatin1(t.colunas[i]), s));
                        q.setDateTime(p, d);
                    } else
                        q.setText(p, QString(s).replace(QLatin1Char(','), QLatin1Char('.')));
                }
                for (size_t i = 0; i < t.constantes.size(); ++i) {
                    const QString &p = nomesConstantes.at(qsizetype(i));
                    // Only the load's date needs typed binding, and only for columns of type 12 or
                    // 35; in a text column it goes in as the text prepared above.
                    const bool data = t.constantes[i].tipo == TConstanteCarga::Hoje;
                    if (data && tiposConstantes[i] == 35)
                        q.setDateTime(p, QDateTime(hoje, QTime(0, 0)));
                    else if (data && tiposConstantes[i] == 12)
                        q.setDate(p, hoje);
                    else
                        q.setText(p, valoresConstantes.at(qsizetype(i)));
                }
                q.exec();
            }
            Avanca(gauge);
            QCoreApplication::processEvents();
        }
        dmMain->FinalizaTransacao(true);
    } catch (const db::Error &e) {
        // This line has neither the "0;" nor the "1;" prefix, so the report writer leaves it as it
        // is.
        m_relatorioCarga << tabela + QStringLiteral("  :  ") + e.message();
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 001 - ") + tabela + QStringLiteral("  :  ") + e.message());
        erro = QStringLiteral("Erro ao carregar a tabela %1: %2").arg(tabela, e.message());
        // A failure while rolling back is swallowed so that the error reported is the one that
        // stopped the load.
        try {
            dmMain->FinalizaTransacao(false);
        } catch (const db::Error &) {
        }
        return false;
    }
    return true;
}

// ---- Report --------------------------------------------------------------------

bool TdmMov::GravaRelatorioCarga(const QString &arquivo)
{
    // Works on a copy, so m_relatorioCarga keeps its raw lines.
    QStringList textos = m_relatorioCarga;
    std::sort(textos.begin(), textos.end());
    db::Transaction tr(&dmMain->ibDbMain);
    db::Query q(&dmMain->ibDbMain, &tr);
    // Cuts or pads to exactly n characters, which keeps the report's columns aligned even for long
    // names.
    auto larg = [](const QString &s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); };
    for (QString &t : textos) {
        const QStringList c = t.split(QLatin1Char(';'));
        // At least five fields are needed: type, number, name, message and content. What follows
        // the fourth ";" is joined again because the content itself may hold that character.
        if (t.startsWith(QLatin1String("0;")) && c.size() >= 5) {
            t = c.at(1).left(7).rightJustified(7, QLatin1Char('0')) + QLatin1Char(' ') + larg(c.at(2), 60)
                + QLatin1Char(' ') + larg(c.at(3), 50) + QLatin1Char(' ') + c.mid(4).join(QLatin1Char(';'));
        } else if (t.startsWith(QLatin1String("1;")) && c.size() >= 4) {
            QString volk, nome;
            try {
                // Each lookup has its own short transaction, so one that fails can be rolled back
                // without spoiling those that follow.
                tr.start();
                q.setSql(QStringLiteral("select volk, nome_fanta from lprax004 where unidade_id = :unidade_id"));
                q.setText(QStringLiteral("unidade_id"), c.at(1));
                q.open();
                // If the unit is not in the base, or the query fails, both texts stay empty and
                // the line comes out with "0000000" and a blank name instead of being lost.
                if (!q.eof()) {
                    volk = q.asString(0).trimmed();
                    nome = q.asString(1).trimmed();
                }
                q.close();
                tr.commit();
            } catch (const db::Error &) {
                if (tr.active())
                    tr.rollback();
            }
            t = volk.rightJustified(7, QLatin1Char('0')) + QLatin1Char(' ') + larg(nome, 60) + QLatin1Char(' ')
                + larg(c.at(2), 50) + QLatin1Char(' ') + c.mid(3).join(QLatin1Char(';'));
        }
    }
    // The order wanted is that of the finished lines. Padding with zeros makes text order agree
    // with number order: "0000123" comes before "0001000".
    std::sort(textos.begin(), textos.end());
    // Added after the sort, so that the heading stays on top.
    textos.prepend(larg(QStringLiteral("VOLK"), 7) + QLatin1Char(' ') + larg(QStringLiteral("NOME FANTASIA"), 60)
                   + QLatin1Char(' ') + larg(QStringLiteral("OCORRÊNCIA"), 50) + QLatin1Char(' ')
                   + larg(QStringLiteral("CONTEÚDO DO CAMPO"), 20));
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no partial report. Its commit also returns false if an earlier write failed.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &t : textos)
        f.write(t.toUtf8() + "\r\n");
    return f.commit();
}

// ---- The whole load --------------------------------------------------------------

bool TdmMov::CarregaBase(QLabel *label, QProgressBar *gauge, QString *erroCarga)
{
    QString erro;
    // Every exit goes through here: it hands over the message, hides the bar and frees the rows
    // held in memory. The report lines are kept.
    auto termina = [&](bool resultado) {
        if (erroCarga)
            *erroCarga = erro;
        if (gauge)
            gauge->setVisible(false);
        m_linhasCarga.clear();
        m_validasCarga.clear();
        return resultado;
    };
    if (!dmMain || !dmConsultas || !dmCadastros) {
        erro = QStringLiteral("Os módulos de dados não estão criados.");
        return termina(false);
    }
    const QString pasta = PastaTrabalho();

    // Every file is read and checked before anything is replaced.
    if (!LeArquivosCarga(pasta, erro))
        return termina(false);

    // 2. The backup of the current base; without it nothing is replaced.
    if (!dmConsultas->BaseSemEstabelecimentos()) {
        const QString arquivo = dmMain->RetornaPastaBackup() + NomeArquivoBackup();
        Mostra(label, QStringLiteral("Aguarde, fazendo backup da base atual : ") + arquivo);
        // Still before any change, so a failure here can simply leave: there is nothing to put
        // back.
        if (!dmMain->Backup(arquivo)) {
            erro = QStringLiteral("Não foi possível fazer o backup da base atual. A carga não foi feita.");
            return termina(false);
        }
    }
    // 3.
    if (gauge) {
        // Validation has the first 62 steps and the load the other 62.
        gauge->setRange(0, 124);
        gauge->setValue(0);
        gauge->setVisible(true);
    }
    // 4.
    TGestor gestor;
    // The manager and the users must be read now, while the current base is still open; after
    // CriaBaseVazia the queries would look at the new one.
    dmConsultas->RetornaGestor(gestor);
    QList<TUsuario> usuarios;
    if (dmConsultas->AbreListaUsuarios() > 0) {
        for (;;) {
            TUsuario u;
            dmConsultas->ProximoUsuario(u);
            // A user without a name marks the end of the list.
            if (u.Nome.isEmpty())
                break;
            usuarios << u;
        }
    }
    // 5.
    if (!dmMain->CriaBaseVazia()) {
        erro = QStringLiteral("Não foi possível preparar a base vazia. A base atual foi mantida.");
        return termina(false);
    }
    // From here on the previous databases are aside: any failure puts them back.
    const QString relatorio = dmMain->RetornaPastaRelatorios() + kRelatorio;
    auto desfaz = [&](const QString &texto) {
        // An exact message set by the failed step wins over the general text given here.
        if (erro.isEmpty())
            erro = texto;
        // The report names the rows of the base that was built.
        QFile::remove(relatorio);
        // Written before the previous base returns, because the report looks up names in lprax004
        // and must find the rows of the new base.
        if (!m_relatorioCarga.isEmpty())
            GravaRelatorioCarga(relatorio);
        dmMain->GuardaBaseAnterior(false);
        return termina(false);
    };
    // 6.
    {
        QString usuario;
        if (!dmMain->IniciaTransacao(usuario))
            return desfaz(QStringLiteral("Não foi possível gravar o gestor na nova base."));
        try {
            db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
            q.setSql(QStringLiteral("insert into volkhist (competencia, dt_geracao, usuario) values (:competencia, null, null)"));
            // The period is the month before the current one as year and month: a load in January
            // 2024 writes "202312".
            q.setText(QStringLiteral("competencia"), QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM")));
            q.exec();
            dmMain->FinalizaTransacao(true);
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 003 - ") + e.message());
            dmMain->FinalizaTransacao(false);
            return desfaz(QStringLiteral("Não foi possível gravar a competência na nova base."));
        }
    }
    if (!dmCadastros->GravaDadosGestor(gestor, 0))
        return desfaz(QStringLiteral("Não foi possível gravar o gestor na nova base."));
    // With no users to carry over, this step is skipped instead of being treated as a failure.
    if (!usuarios.isEmpty() && !dmMain->SubstituiUsuarios(usuarios))
        return desfaz(QStringLiteral("Não foi possível gravar os usuários na nova base."));
    // 7.
    m_relatorioCarga.clear();
    // The codes come from the new base, so this has to follow CriaBaseVazia.
    if (!MontaListaCodigos(erro))
        return desfaz(QStringLiteral("Não foi possível ler as tabelas de códigos."));
    // 8-9.
    QFile::remove(QDir(pasta).filePath(kRelatorio));
    Mostra(label, QStringLiteral("Validando arquivo de carga..."));
    // Validation has no failing result: invalid rows are left out and the load goes on with the
    // rest.
    ValidaArquivosCarga(gauge, label);
    // 10-12.
    if (gauge)
        gauge->setValue(62);
    if (!GravaTabelasCarga(gauge, label, erro))
        return desfaz(erro);
    // 13.
    dmMain->AcertaIndVinc_LPRAX021();
    dmMain->AcertaTpEquipamento_LPRAX020();
    if (gauge)
        gauge->setValue(124);
    QThread::msleep(500);
    // 14.
    {
        QString usuario;
        if (!dmMain->IniciaTransacao(usuario))
            return desfaz(QStringLiteral("Não foi possível acertar as equipes."));
        try {
            db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
            // Has to run before the keys are created: a foreign key ignores null, but an empty
            // text would need a matching row in the referenced table.
            q.setSql(QStringLiteral("update lprax037 set cd_motivo_desativ = null where cd_motivo_desativ = ''"));
            q.exec();
            q.setSql(QStringLiteral("update lprax037 set cd_tp_desativ = null where cd_tp_desativ = ''"));
            q.exec();
            dmMain->FinalizaTransacao(true);
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov 0274 ") + e.message());
            dmMain->FinalizaTransacao(false);
            return desfaz(QStringLiteral("Não foi possível acertar as equipes."));
        }
    }
    // 15.
    const struct {
        const char *texto;
        // Pointers to TdmMain methods, so that all steps share one loop and one way of failing.
        bool (TdmMain::*passo)();
    } passos[] = {
        {"Aguarde : Criando chaves primárias...", &TdmMain::CriaPKs},
        {"Aguarde : Criando chaves de referência...", &TdmMain::CriaFKs},
        {"Aguarde : Criando índices...", &TdmMain::RecriaIDXs},
        {"Aguarde : Criando chaves primárias - histórico...", &TdmMain::RecriaPKsH},
        {"Aguarde : Criando índices - histórico...", &TdmMain::RecriaIDXsH},
    };
    // The order is part of the work: a foreign key can only be created when the primary or unique
    // key it refers to exists, so CriaPKs comes before CriaFKs.
    for (const auto &p : passos) {
        Mostra(label, QString::fromUtf8(p.texto));
        if (!(dmMain->*p.passo)())
            return desfaz(QStringLiteral("Falha ao criar as chaves e índices da nova base."));
    }
    // 16. The checksums before the previous base is let go.
    if (!dmMain->GravaChecksum_LPRAX021(QString()))
        return desfaz(QStringLiteral("Falha ao gravar os checksums dos vínculos."));
    // The last step that can still be undone. Nothing after it calls desfaz, so what follows must
    // not turn a finished load into a failed one.
    if (!dmMain->ConcluiBaseNova())
        return desfaz(QStringLiteral("Não foi possível concluir a nova base."));
    // The input files are consumed only by a load that is whole.
    for (const TTabelaCarga &t : TabelasCarga()) {
        // The file is found in the same way as when it was read, so the one removed has the name
        // in whatever case was loaded.
        const QString arquivo = ArquivoEmQualquerCaixa(pasta, QLatin1String(t.tabela) + QStringLiteral(".TXT"));
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
    // 17.
    QFile::remove(relatorio);
    // The rows left out are reported even when the load succeeds, and failing to write the report
    // does not change the result.
    if (!m_relatorioCarga.isEmpty())
        GravaRelatorioCarga(relatorio);
    return termina(true);
}
