// zarvo_mktemplates: writes the empty databases of a new installation into a
// folder: VOLK.GDB, VOLKH.GDB and CEP.GDB, built from the schema code, with
// the fixed rows of a new registry database and, unless told otherwise, the
// keys and indexes. Each file is built under a temporary name and takes its
// own name only when whole.
//
//   zarvo_mktemplates <folder> [--sem-chaves] [--referencias <folder>]
//
// --sem-chaves leaves the keys and indexes out: the upgrade and the base load
// fill empty databases first and create the keys afterwards.
// --referencias writes the states, municipalities and national code lists of
// that folder (templates/referencias) into the registry database: a base the
// upgrade or the base load makes from the template finds the national codes
// its rows point to.
#include "uDmMain.h"
#include "uReferenciasIniciais.h"
#include "uSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// The database account of the installation owns every object, so that the
// program, which connects with it, may also rebuild keys and indexes.
const QString kConta = QStringLiteral("PRAX");

void Erro(const QString &texto)
{
    std::fprintf(stderr, "zarvo_mktemplates: %s\n", texto.toLocal8Bit().constData());
}

struct Arquivo {
    QString nome;   // final name
    QString tmp;    // name while being built
};

bool CriaArquivo(const Arquivo &a)
{
    QFile::remove(a.tmp);
    try {
        db::Database::createDatabase(a.tmp, kConta, QString());
    } catch (const db::Error &e) {
        Erro(QStringLiteral("%1: %2").arg(a.tmp, e.message()));
        return false;
    }
    return true;
}

bool Abre(db::Database &bd, const QString &arquivo)
{
    bd.setDatabaseName(arquivo);
    bd.setUser(kConta);
    bd.setCharacterSet(QStringLiteral("WIN1252"));
    try {
        bd.open();
    } catch (const db::Error &e) {
        Erro(QStringLiteral("%1: %2").arg(arquivo, e.message()));
        return false;
    }
    return true;
}

bool Tabelas(db::Database &bd, schema::Base base, const QString &arquivo)
{
    QString erro;
    if (!schema::CriaTabelas(bd, base, &erro)) {
        Erro(QStringLiteral("%1: %2").arg(arquivo, erro));
        return false;
    }
    return true;
}

bool Constroi(const QList<Arquivo> &arquivos, bool comChaves, const QString &referencias)
{
    const Arquivo &volk = arquivos[0], &volkh = arquivos[1], &cep = arquivos[2];
    for (const Arquivo &a : arquivos)
        if (!CriaArquivo(a))
            return false;

    TdmMain dm;
    if (!Abre(dm.ibDbMain, volk.tmp) || !Abre(dm.ibDbHistorico, volkh.tmp) || !Abre(dm.ibDbCep, cep.tmp))
        return false;
    if (!Tabelas(dm.ibDbMain, schema::Base::Principal, volk.tmp)
        || !Tabelas(dm.ibDbHistorico, schema::Base::Historico, volkh.tmp)
        || !Tabelas(dm.ibDbCep, schema::Base::Cep, cep.tmp))
        return false;

    QString erro;
    if (!schema::GravaLinhasIniciais(dm.ibDbMain, &erro)) {
        Erro(QStringLiteral("%1: %2").arg(volk.tmp, erro));
        return false;
    }
    if (!referencias.isEmpty() && !CarregaReferenciasRegistro(dm.ibDbMain, referencias, nullptr, &erro)) {
        Erro(QStringLiteral("%1: %2").arg(volk.tmp, erro));
        return false;
    }

    if (comChaves) {
        // The chain of the base load: keys, references and indexes of the
        // main database, then those of the history database.
        if (!dm.CriaPKs() || !dm.CriaFKs() || !dm.RecriaIDXs() || !dm.RecriaPKsH() || !dm.RecriaIDXsH()) {
            Erro(QStringLiteral("keys and indexes could not be created (see zarvo_erro.log)"));
            return false;
        }
    }
    try {
        dm.ibDbMain.close();
        dm.ibDbHistorico.close();
        dm.ibDbCep.close();
    } catch (const db::Error &e) {
        Erro(e.message());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool comChaves = !args.removeAll(QStringLiteral("--sem-chaves"));
    QString referencias;
    const qsizetype opcao = args.indexOf(QStringLiteral("--referencias"));
    if (opcao >= 0 && opcao + 1 < args.size()) {
        referencias = args[opcao + 1];
        args.remove(opcao, 2);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        Erro(QStringLiteral("usage: zarvo_mktemplates <folder> [--sem-chaves] [--referencias <folder>]"));
        return 2;
    }
    const QDir pasta(args.first());
    if (!pasta.exists() && !QDir().mkpath(pasta.path())) {
        Erro(QStringLiteral("cannot create %1").arg(pasta.path()));
        return 1;
    }
    QList<Arquivo> arquivos;
    for (const char *nome : {"VOLK.GDB", "VOLKH.GDB", "CEP.GDB"}) {
        const QString final = pasta.absoluteFilePath(QString::fromLatin1(nome));
        arquivos << Arquivo{final, final + QStringLiteral(".tmp")};
    }

    const bool ok = Constroi(arquivos, comChaves, referencias);
    for (const Arquivo &a : arquivos) {
        if (!ok) {
            QFile::remove(a.tmp);
            continue;
        }
        QFile::remove(a.nome);
        if (!QFile::rename(a.tmp, a.nome)) {
            Erro(QStringLiteral("cannot rename %1").arg(a.tmp));
            return 1;
        }
    }
    return ok ? 0 : 1;
}
