/*
 * Sets up a program folder with its databases, opens the data modules over it and lets tests
 * change and read what is stored. inicia() has to run first and encerra() last, because the
 * database methods in between go through dm. Each batch of statements and each query has its own
 * transaction, so a read starts after the earlier batches were committed. The dumps turn tables
 * into sorted text, which comparaEsperado() can check against a stored file.
 */
#include "CadastrosFixture.h"

#include "PastaPrograma.h"
#include "uSchema.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

// Empty text stands for an empty file and for one that can't be opened; comparaEsperado() fails on
// both.
QString LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The satellite tables of an establishment that the save writes.
const char *const kTabelasCadastro[] = {
    "lprax004", "lprax002", "lprax006", "lprax007", "lprax008", "lprax009", "lprax012", "lprax013",
    "lprax014", "lprax015", "lprax019", "lprax020", "lprax027", "lprax032", "lprax034", "lprax039",
    "lprax045", "lprax046", "lprax047", "lprax051", "lprax052", "lprax053", "lprax056", "lprax058",
    "lprax065", "lprax066", "lprax069", "lprax072", "lprax073", "lprax078", "lprax079", "lprax080",
    "lprax081", "lprax082", "lprax083", "lprax084", "lprax085", "lprax086", "lprax087", "lprax091",
    "lprax098"};

} // namespace

void CadastrosBase::inicia(testsupport::Engine motor)
{
    ASSERT_TRUE(m_pasta.isValid());
    testsupport::preparaPastaPrograma(m_pasta, "1A2B3C4D");

    // dm and its databases come before the modules built on *dm. Each global is a plain pointer to
    // an object that the unique_ptr beside it owns.
    dm = std::make_unique<TdmMain>();
    dmMain = dm.get();
    testsupport::abreBasesPrograma(*dm, pasta(), motor);
    cons = std::make_unique<TdmConsultas>(*dm);
    dmConsultas = cons.get();
    mov = std::make_unique<TdmMov>();
    dmMov = mov.get();
    hist = std::make_unique<TdmHistorico>(*dm);
    dmHistorico = hist.get();
    cad = std::make_unique<TDmCadastros>(*dm);
    dmCadastros = cad.get();

    const QString sql = LeArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
    QStringList comandos;
    // Each statement must fit on one line and start with a lower-case insert; other lines are
    // skipped. trimmed() drops a carriage return first, so chopped(1) takes the final semicolon; a
    // line without one would lose its last character.
    for (const QString &linha : sql.split(u'\n'))
        if (linha.startsWith(QLatin1String("insert")))
            comandos << linha.trimmed().chopped(1);
    executa(comandos);
    dm->DefineUsuario(QString::fromLatin1(kUsuario));
}

void CadastrosBase::encerra()
{
    // dm is destroyed after the others because cons, hist and cad were built on a reference to it.
    cad.reset();
    hist.reset();
    mov.reset();
    cons.reset();
    dm.reset();
    dmMain = nullptr;
    testsupport::ProgramFolder::deactivate();
}

// The whole list shares one transaction, and an exception from any statement skips the commit.
void CadastrosBase::executa(const QStringList &sqls, bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    for (const QString &sql : sqls) {
        q.setSql(sql);
        q.exec();
    }
    tr.commit();
}

// Gives the first column of the first row. No row gives an empty string, which conta() turns into
// 0.
QString CadastrosBase::valor(const QString &sql, bool historico)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QString() : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

QStringList CadastrosBase::linhas(const QString &tabela, bool historico, bool mascara)
{
    db::Database &bd = historico ? dm->ibDbHistorico : dm->ibDbMain;
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select * from ") + tabela);
    q.open();
    // Taken once, so the rows of one dump are masked against the same day even if midnight passes
    // meanwhile.
    const QDate hoje = QDate::currentDate();
    QStringList resultado;
    for (; !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QString nome = q.fieldName(i).toLower();
            // Null is tested first, so it can't be mistaken for empty text, and a null
            // dt_validacao stays <null> even with the mask on.
            const QVariant v = q.value(i);
            QString texto;
            if (!v.isValid())
                texto = QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::QDate)
                texto = mascara && v.toDate() == hoje ? QStringLiteral("<hoje>") : v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime)
                texto = mascara && v.toDateTime().date() == hoje ? QStringLiteral("<hoje>")
                                                                  : v.toDateTime().toString(Qt::ISODate);
            else if (mascara && nome == QLatin1String("dt_validacao"))
                texto = QStringLiteral("<agora>");
            else
                texto = v.toString();
            campos << nome + u'=' + texto;
        }
        resultado << campos.join(u'|');
    }
    q.close();
    tr.rollback();
    // The select asks for no order, so sorting the lines is what makes two dumps comparable.
    resultado.sort();
    return resultado;
}

// The rows are masked but not filtered by establishment, so those of other units in these tables
// appear too.
QString CadastrosBase::despejoCadastro()
{
    QString texto;
    for (const char *t : kTabelasCadastro) {
        texto += QStringLiteral("[") + QLatin1String(t) + QStringLiteral("]\n");
        for (const QString &l : linhas(QString::fromLatin1(t)))
            texto += l + u'\n';
    }
    return texto;
}

// Dates stay unmasked here, so two dumps differ even when only a date changed.
QString CadastrosBase::despejoCompleto(bool historico)
{
    QString texto;
    const schema::Base base = historico ? schema::Base::Historico : schema::Base::Principal;
    for (const schema::Tabela &t : schema::Tabelas()) {
        if (!schema::TabelaNaBase(t, base))
            continue;
        texto += QStringLiteral("[") + QLatin1String(t.nome) + QStringLiteral("]\n");
        for (const QString &l : linhas(QString::fromLatin1(t.nome), historico, false))
            texto += l + u'\n';
    }
    return texto;
}

// A log that was never created reads the same as an empty one.
QString CadastrosBase::log() const
{
    QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

void CadastrosBase::comparaEsperado(const QString &nome, const QString &texto)
{
    const QString caminho = QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/") + nome;
    // With the variable set nothing is compared, so such a run says nothing about whether the text
    // is right.
    if (qEnvironmentVariableIsSet("ZARVO_GRAVA_ESPERADOS")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return;
    }
    const QString esperado = LeArquivo(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << caminho.toStdString();
    EXPECT_EQ(esperado.toStdString(), texto.toStdString());
}
