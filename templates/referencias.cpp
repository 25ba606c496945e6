// zarvo_referencias: writes the reference rows of a new installation (the
// states, municipalities, postal codes and the national code lists of
// templates/referencias) into the databases of an installation folder, in
// the tables that are still empty. scripts/run runs it on the installation it lays out; a base whose
// national files were loaded is left as it is, but for the rows that an
// earlier layout wrote with a text since corrected (uCorrecoesReferencias).
//
//   zarvo_referencias <installation folder> <folder of the reference files>
#include "uCorrecoesReferencias.h"
#include "uReferenciasIniciais.h"

#include "FbDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

void Erro(const QString &texto)
{
    std::fprintf(stderr, "zarvo_referencias: %s\n", texto.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        Erro(QStringLiteral("usage: zarvo_referencias <installation folder> <folder of the reference files>"));
        return 2;
    }
    const QDir instalacao(args[0]);
    db::Database volk, cep;
    // The embedded engine checks no password: the database account's name
    // is enough, as for the program on the server station.
    for (auto [bd, nome] : {std::pair{&volk, "VOLK.GDB"}, std::pair{&cep, "CEP.GDB"}}) {
        bd->setDatabaseName(instalacao.absoluteFilePath(QLatin1String(nome)));
        bd->setUser(QStringLiteral("PRAX"));
        bd->setCharacterSet(QStringLiteral("WIN1252"));
        try {
            bd->open();
        } catch (const db::Error &e) {
            Erro(QStringLiteral("%1: %2").arg(bd->databaseName(), e.message()));
            return 1;
        }
    }
    TContagemReferencias contagem;
    QString erro;
    bool ok = CarregaReferenciasIniciais(volk, cep, args[1], &contagem, &erro);
    // Rows an earlier layout shipped wrong, which filling only empty tables
    // never reaches.
    int corrigidas = 0;
    if (ok)
        ok = CorrigeReferenciasIniciais(volk, &corrigidas, &erro);
    if (!ok)
        Erro(erro);
    else
        std::printf("zarvo_referencias: %d states, %d municipality rows, %d postal codes, %d code list rows "
                    "written, %d corrected\n",
                    contagem.estados, contagem.municipios, contagem.ceps, contagem.codigos, corrigidas);
    volk.close();
    cep.close();
    return ok ? 0 : 1;
}
