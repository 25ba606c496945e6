// The import's data packets: a table of a movement archive written back row
// by row, inserted or, when its key exists, updated by that key. The table
// and its columns come from the import catalogue only; every value the
// packet carries is a parameter.
#include "uDmMov.h"

#include "uDmMovInterno.h"
#include "uSchema.h"

#include <QDateTime>
#include <QFileInfo>

#include <optional>

namespace {

// Looked for in the database's error text to tell a duplicate key from other failures;
// GravaLinhaPacote turns to its update only on this match.
const QString kViolacaoChave = QStringLiteral("violation of PRIMARY or UNIQUE KEY");

// Ignores case, since column names reach it from the catalogue and from literals in this code.
// Gives the first match, or -1 when the name is absent, which callers must test before using it as
// an index.
int Indice(const QStringList &lista, const QString &nome)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Binds one packet value: text trimmed, decimals as their exact text.
void Vincula(db::Query &q, const QString &nome, const packet::Field &campo, const QVariant &valor)
{
    // An invalid value is bound as NULL; an empty string is still valid and goes on to be bound by
    // its field type.
    if (!valor.isValid()) {
        q.setNull(nome);
        return;
    }
    switch (campo.type) {
    case packet::FieldType::String:
    case packet::FieldType::TextBlob:
    case packet::FieldType::Other:
        q.setText(nome, valor.toString().trimmed());
        break;
    case packet::FieldType::Fixed:
    case packet::FieldType::FixedFmt:
        q.setNumeric(nome, valor.toString());
        break;
    default:
        q.setValue(nome, valor);
        break;
    }
}

} // namespace

QString TdmMov::ArquivoTrabalho(const QString &nome) const
{
    const QString pasta = m_pastaTrabalho.endsWith(u'/') ? m_pastaTrabalho : m_pastaTrabalho + u'/';
    return pasta + nome;
}

// Slot 0 is the one GravaLinhaPacote, LinhaNoEscopo and ImportaPacoteXml work on; InitInfoImport2
// fills slot 1 and leaves that one alone.
bool TdmMov::InitInfoImport(const QString &arquivo) { return InitInfoImportEm(0, arquivo); }
bool TdmMov::InitInfoImport2(const QString &arquivo) { return InitInfoImportEm(1, arquivo); }

// Loads a packet into its slot and builds its SQL once for all rows. A failure after the read
// leaves the slot partly filled, so the caller has to reset it, as ImportaPacoteXml does.
bool TdmMov::InitInfoImportEm(int indice, const QString &arquivo)
{
    TPacoteImportacao &p = m_pacote[indice];
    p = TPacoteImportacao();
    QString erro;
    if (!LePacoteTrabalho(arquivo, p.pacote, erro)) {
        GravaLogErro(QStringLiteral("uDmMov - InitInfoImport - 001 - ") + arquivo + QStringLiteral(" - ") + erro);
        p = TPacoteImportacao();
        return false;
    }
    p.aberto = true;

    // The table is the packet's file name without ".xml", spelled as the
    // catalogue spells it; a name the catalogue does not know names nothing.
    const QString nome = QFileInfo(arquivo).fileName().chopped(std::min<qsizetype>(4, QFileInfo(arquivo).fileName().size()));
    // The name has lost its last four characters: "lprax038.xml" gives "lprax038". The minimum
    // above keeps a shorter name from being cut past its start.
    const schema::Tabela *t = schema::BuscaTabela(nome);
    QStringList catalogo, chave;
    dmMain->ListaCamposTabela(nome, catalogo, false);
    dmMain->ListaCamposChave(nome, chave);
    if (!t || catalogo.isEmpty()) {
        GravaLogErro(QStringLiteral("uDmMov - InitInfoImport - 002 - tabela desconhecida: ") + nome);
        return false;
    }
    p.tabela = QString::fromLatin1(t->nome);
    p.todas = catalogo;
    for (const QString &c : std::as_const(catalogo)) {
        // A catalogue column the packet lacks is left out of both statements, so an update does
        // not touch it. tp_wux_nao_wux is the exception: it stays with position -1, and binding
        // then refuses the row instead of writing it without that column.
        const int pos = p.pacote.fieldIndex(c);
        if (pos < 0 && c != u"tp_wux_nao_wux")
            continue;
        // campos and posicao run in parallel: posicao[i] is where campos[i] stands in a packet
        // row. Adding to one without the other would bind values to the wrong columns.
        p.campos << c;
        p.posicao << pos;
    }
    // Keeps the key columns the packet carries, in the spelling of campos. If one is missing, the
    // list is shorter than the catalogue's key and no update is built, since a partial key could
    // match several rows.
    for (const QString &k : std::as_const(chave))
        if (Indice(p.campos, k) >= 0)
            p.chave << p.campos.at(Indice(p.campos, k));
    if (p.campos.isEmpty()) {
        GravaLogErro(QStringLiteral("uDmMov - InitInfoImport - 002 - ") + p.tabela + QStringLiteral(" sem colunas"));
        return false;
    }

    // Placeholders bear the column names: columns a and b give "( a,b) values ( :a,:b )". The
    // update uses the same names, so one binding routine serves both statements.
    p.sqlInsert = QStringLiteral("insert into ") + p.tabela + QStringLiteral(" ( ") + p.campos.join(u',')
                  + QStringLiteral(") values ( :") + p.campos.join(QStringLiteral(",:")) + QStringLiteral(" )");
    // The update names the row by its key as the insert would have written
    // it (with the forced unidade_id), never by a key the peer chose.
    if (!chave.isEmpty() && p.chave.size() == chave.size()) {
        QStringList sets, onde;
        for (const QString &c : std::as_const(p.campos)) {
            if (Indice(p.chave, c) >= 0)
                onde << c + QStringLiteral(" = :") + c;
            else
                sets << c + QStringLiteral(" = :") + c;
        }
        // A table made up of key columns alone has nothing to set; sqlUpdate stays empty, and a
        // duplicate row remains an error unless only inclusion is asked for.
        if (!sets.isEmpty())
            p.sqlUpdate = QStringLiteral("update ") + p.tabela + QStringLiteral(" set ") + sets.join(u',')
                          + QStringLiteral(" where ") + onde.join(QStringLiteral(" and "));
    }
    return true;
}

// Writes the row at p.linha of slot 0 in the caller's transaction. The outcome is told by erro
// alone: empty means written, or left as it was on purpose.
void TdmMov::GravaLinhaPacote(const QString &unidadeIdForcada, QString &erro)
{
    erro.clear();
    TPacoteImportacao &p = m_pacote[0];
    if (!p.aberto || p.linha >= p.pacote.rows.size()) {
        erro = QStringLiteral("Pacote não carregado");
        return;
    }
    const packet::Row &linha = p.pacote.rows.at(p.linha);
    // Read once a row needs it: only the establishments carry a validation
    // stamp, and the clock's local time costs a look at the time zone.
    std::optional<QDateTime> agora;
    const QString forcada = unidadeIdForcada.trimmed();

    // The order of the tests matters: the forced key, the validation stamp and the status take
    // precedence over what the packet carries. False means a column has no value in this row.
    auto vincula = [&](db::Query &q) -> bool {
        for (int i = 0; i < p.campos.size(); ++i) {
            const QString &c = p.campos.at(i);
            const int pos = p.posicao.at(i);
            if (c.compare(QStringLiteral("unidade_id"), Qt::CaseInsensitive) == 0 && !forcada.isEmpty()) {
                q.setText(c, forcada);
            } else if (c.compare(QStringLiteral("dt_validacao"), Qt::CaseInsensitive) == 0) {
                // Kept outside the lambda, so an update that follows a refused insert carries the
                // same stamp.
                if (!agora)
                    agora = QDateTime::currentDateTime();
                q.setDateTime(c, *agora);
            } else if (c.compare(QStringLiteral("statusmov"), Qt::CaseInsensitive) == 0) {
                q.setText(c, QStringLiteral("1"));
            } else if (pos < 0 || pos >= linha.size()) {
                return false;
            } else {
                Vincula(q, c, p.pacote.fields.at(pos), linha.at(pos));
            }
        }
        return true;
    };

    // A row that cannot be bound is not written: the packet fails with it.
    try {
        qryUpdate1.setSql(p.sqlInsert);
        if (!vincula(qryUpdate1)) {
            erro = QStringLiteral("Linha incompleta no pacote da tabela ") + p.tabela;
            GravaLogErro(QStringLiteral("uDmMov - GravaLinhaPacote - 001 - ") + erro);
            return;
        }
    } catch (const db::Error &e) {
        erro = QStringLiteral("Tabela ") + p.tabela + QStringLiteral(": ") + e.message();
        GravaLogErro(QStringLiteral("uDmMov - GravaLinhaPacote - 001 - ") + erro);
        return;
    }
    // Comes before the insert runs, so a row out of scope never reaches the table; its erro makes
    // ImportaPacoteXml stop.
    if (m_escopoAtivo && !LinhaNoEscopo(erro)) {
        GravaLogErro(QStringLiteral("uDmMov - GravaLinhaPacote - 002 - ") + erro);
        return;
    }

    bool violacao = false;
    try {
        qryUpdate1.exec();
        return;
    } catch (const db::Error &e) {
        // Set and logged for duplicates too, before it is known whether they can be resolved; a
        // 003 entry in the log does not by itself mean the row failed.
        erro = QStringLiteral("Tabela ") + p.tabela + QStringLiteral(": ") + e.message();
        violacao = e.message().contains(kViolacaoChave);
        GravaLogErro(QStringLiteral("uDmMov - GravaLinhaPacote - 003 - ") + erro);
    }
    // With inclusion only, a duplicate counts as success and the stored row stays untouched.
    // ImportaEquipes asks for this in its generic packets other than segments and areas.
    if (violacao && m_somenteInclusao) {
        erro.clear();
        return;
    }
    if (!violacao || p.sqlUpdate.isEmpty())
        return;
    try {
        qryUpdate2.setSql(p.sqlUpdate);
        // The result needs no test: the same row and columns were already bound in full for the
        // insert.
        vincula(qryUpdate2);
        qryUpdate2.exec();
        // Until here erro still holds the insert's message, which would make the caller fail the
        // packet.
        erro.clear();
    } catch (const db::Error &e) {
        erro = QStringLiteral("Tabela ") + p.tabela + QStringLiteral(": ") + e.message();
        GravaLogErro(QStringLiteral("uDmMov - GravaLinhaPacote - 004 - ") + erro);
    }
}

// Stops at the first row that fails. Rows already written are not undone here: the caller must
// roll back its transaction on false. A packet without rows succeeds.
bool TdmMov::ImportaPacoteXml(const QString &arquivo, const QString &unidadeIdForcada)
{
    if (!InitInfoImport(arquivo)) {
        m_pacote[0] = TPacoteImportacao();
        return false;
    }
    TPacoteImportacao &p = m_pacote[0];
    QString erro;
    bool ok = true;
    // The slot's own linha is the counter because GravaLinhaPacote and LinhaNoEscopo read the
    // current row from it.
    for (p.linha = 0; p.linha < p.pacote.rows.size(); ++p.linha) {
        GravaLinhaPacote(unidadeIdForcada, erro);
        if (!erro.isEmpty()) {
            ok = false;
            break;
        }
    }
    m_pacote[0] = TPacoteImportacao();
    return ok;
}

bool TdmMov::LinhaNoEscopo(QString &erro) const
{
    // The values as the insert binds them: the forced key, when one was
    // given, already stands in qryUpdate1.
    const TPacoteImportacao &p = m_pacote[0];
    // Three answers: nullopt when the table has no such column, an empty text when it has one the
    // packet does not carry, else the trimmed value. The empty text keeps the check in force
    // instead of skipping it.
    auto valor = [&](const char *coluna) -> std::optional<QString> {
        if (Indice(p.todas, QString::fromLatin1(coluna)) < 0)
            return std::nullopt;
        const int i = Indice(p.campos, QString::fromLatin1(coluna));
        if (i < 0 || p.posicao.at(i) < 0)
            return QString();
        return p.pacote.rows.at(p.linha).at(p.posicao.at(i)).toString().trimmed();
    };
    const auto codMun = valor("cod_mun"), codArea = valor("cod_area"), seq = valor("seq_equipe");
    if (codMun && codArea && seq) {
        // The key must be put together just as Equipe does in the professionals' import: "12|3|4"
        // for municipality 12, area 3, team 4. ImportaEquipes fills this set before its packets
        // are written.
        if (!m_escopo.equipes.count(*codMun + u'|' + *codArea + u'|' + *seq)) {
            erro = QStringLiteral("Equipe fora do arquivo na tabela ") + p.tabela;
            return false;
        }
        return true;
    }
    if (const auto unidade = valor("unidade_id")) {
        // When unidadeLocal is set, it is looked up in place of the packet's own key.
        const QString chave = m_escopo.unidadeLocal.isEmpty() ? *unidade : m_escopo.unidadeLocal;
        if (!m_escopo.unidades.count(chave)) {
            erro = QStringLiteral("Estabelecimento fora do arquivo na tabela ") + p.tabela;
            return false;
        }
        return true;
    }
    // Reached only by tables with neither the full team key nor unidade_id; one without cod_mun
    // either has nothing to compare and passes.
    if (codMun && !m_escopo.municipiosEquipes.count(*codMun)) {
        erro = QStringLiteral("Município fora do arquivo na tabela ") + p.tabela;
        return false;
    }
    return true;
}
