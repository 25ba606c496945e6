// zarvo_demonstracao: loads national base archives into an installation
// through the program's own reference import, as Utilitários / Atualizar
// Bases / de Arquivo... loads them: each archive is unpacked into a folder of
// its own, its files pass the same checks (signatures; for the list bases
// the header competence and the generation stamp), and the base's import
// routine runs, which empties its tables, loads the files and stamps the
// reference-file catalogue. scripts/layout gives it the demonstration set
// (templates/referencias/demonstracao) of a new installation; a base whose
// tables already hold rows (the national files were loaded) is left alone.
//
//   zarvo_demonstracao <installation folder> --competencia
//       prints the installation's current competence (YYYYMM); a base
//       without any competence gets the month before today's, as a new
//       installation does
//   zarvo_demonstracao <installation folder> <folder of the archives>
//       loads the archives of the current competence
#include "uAtualizaArquivoReferencia.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmHistorico.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uRotinasProcesso.h"

#include "FbDatabase.h"
#include "Folders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

void Erro(const QString &texto)
{
    std::fprintf(stderr, "zarvo_demonstracao: %s\n", texto.toLocal8Bit().constData());
}

void Diz(const QString &texto)
{
    std::printf("zarvo_demonstracao: %s\n", texto.toLocal8Bit().constData());
}

// The program's messages use a carriage return between lines.
QString Linhas(QString texto)
{
    return texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// One base: process code, title, the archive's name (<UF> the state,
// <CMPT> the competence), the file a single-file base checks, and the table
// whose rows tell that the base was loaded.
struct TBase {
    int codigo;
    const char *titulo;
    const char *arquivo;
    const char *arquivoTexto;
    const char *tabela;
};
const TBase kBases[] = {
    {5002000, "Profissionais Brasil", "Profissionais_Brasil_<UF>_<CMPT>.zip", "", "nprax076"},
    {5002100, "Equipes Brasil", "EquipesBrasil_<CMPT>.zip", "", "lprax048"},
    {5002500, "VOLK Válidos/Expirados", "S_UPSVAL_3_<CMPT>.zip", "VOLKVAL.TXT", "lprax057"},
    {5002800, "Natureza Jurídica  /  ONG/OS/OSCIP", "EstNatJurBrasil<CMPT>.zip", "ESTNATJURBRASIL.TXT", "nprax086"},
};

// The data modules of the program over the installation's databases, in
// the program's order.
class Modulos {
public:
    bool abre(const QDir &instalacao)
    {
        main = std::make_unique<TdmMain>();
        dmMain = main.get();
        const struct {
            db::Database *bd;
            const char *nome;
        } bases[] = {{&main->ibDbMain, "VOLK.GDB"}, {&main->ibDbHistorico, "VOLKH.GDB"}, {&main->ibDbCep, "CEP.GDB"}};
        // The embedded engine checks no password: the database account's
        // name is enough, as for the program on the server station.
        for (const auto &b : bases) {
            b.bd->setDatabaseName(instalacao.absoluteFilePath(QLatin1String(b.nome)));
            b.bd->setUser(QStringLiteral("PRAX"));
            b.bd->setCharacterSet(QStringLiteral("WIN1252"));
            try {
                b.bd->open();
            } catch (const db::Error &e) {
                Erro(QStringLiteral("%1: %2").arg(b.bd->databaseName(), e.message()));
                return false;
            }
        }
        consultas = std::make_unique<TdmConsultas>(*main);
        dmConsultas = consultas.get();
        if (!consultas->DataModuleCreate()) {
            Erro(QStringLiteral("the query module could not start (see zarvo_erro.log)"));
            return false;
        }
        cadastros = std::make_unique<TDmCadastros>();
        dmCadastros = cadastros.get();
        mov = std::make_unique<TdmMov>();
        dmMov = mov.get();
        historico = std::make_unique<TdmHistorico>(*main);
        dmHistorico = historico.get();
        // The import routines sign their rows as the program does.
        main->DefineUsuario(QStringLiteral("ZARVO"));
        return true;
    }
    ~Modulos()
    {
        if (consultas)
            consultas->DataModuleDestroy();
        historico.reset();
        mov.reset();
        cadastros.reset();
        consultas.reset();
        main.reset();
        dmHistorico = nullptr;
        dmMov = nullptr;
        dmCadastros = nullptr;
        dmConsultas = nullptr;
        dmMain = nullptr;
    }

    std::unique_ptr<TdmMain> main;
    std::unique_ptr<TdmConsultas> consultas;
    std::unique_ptr<TDmCadastros> cadastros;
    std::unique_ptr<TdmMov> mov;
    std::unique_ptr<TdmHistorico> historico;
};

// The installation's competence; a base without any gets its first one
// from the program's own rule for such a base.
QString Competencia(TdmMain &main)
{
    QString competencia;
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    if (!competencia.isEmpty())
        return competencia;
    if (!main.ProcessaPosAtualizacao(nullptr))
        return {};
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    return competencia;
}

bool TemLinhas(TdmMain &main, const QString &tabela)
{
    db::Transaction tr(&main.ibDbMain);
    tr.start();
    db::Query q(&main.ibDbMain, &tr);
    // The table comes from the list above, never from outside.
    q.setSql(QStringLiteral("select first 1 1 from ") + tabela);
    q.open();
    const bool tem = !q.eof();
    q.close();
    tr.commit();
    return tem;
}

// One archive through the checks and the import routine of its base.
bool Carrega(const TBase &base, const QString &arquivo)
{
    const QString titulo = QString::fromUtf8(base.titulo);
    QTemporaryDir pasta(QDir(dmMain->RetornaPastaTemporaria()).filePath(QStringLiteral("referencia-XXXXXX")));
    if (!pasta.isValid() || !dmMain->ProcessaZip(0, arquivo, pasta.path(), QString(), {})) {
        Erro(QStringLiteral("ATENÇÃO : Erro ao descompactar o arquivo ") + titulo + QStringLiteral(" (") + arquivo
             + QLatin1Char(')'));
        return false;
    }
    QString dataHora, aviso;
    const bool lista = base.codigo >= 5002000 && base.codigo <= 5002300;
    const bool valido = lista ? ValidaArquivosLista(base.codigo, pasta.path(), dataHora, aviso)
                              : ValidaArquivoUnico(base.codigo, pasta.path(), QString::fromUtf8(base.arquivoTexto),
                                                   dataHora, aviso);
    if (!valido) {
        Erro(Linhas(aviso));
        return false;
    }
    dmMov->DefinePastaTrabalho(pasta.path() + QLatin1Char('/'));
    const TRotinaProcesso rotina = RotinaProcesso(base.codigo);
    TExecucaoProcesso execucao;
    execucao.Codigo = base.codigo;
    execucao.Parametros = QStringList(4, QString());
    const bool ok = rotina && rotina(execucao);
    dmMov->DefinePastaTrabalho(QString());
    if (!ok) {
        Erro(QStringLiteral("Erro ao atualizar o arquivo ") + titulo + QStringLiteral(" (see zarvo_erro.log)"));
        return false;
    }
    Diz(QStringLiteral("Arquivo ") + titulo + QStringLiteral(" atualizado com sucesso (") + QDir(arquivo).dirName()
        + QStringLiteral(", gerado em ") + dataHora.left(16) + QLatin1Char(')'));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The import routines take the widgets of the process dialog; none is
    // shown here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        Erro(QStringLiteral("usage: zarvo_demonstracao <installation folder> --competencia | <folder of the archives>"));
        return 2;
    }
    const QDir instalacao(args[0]);
    // The installation's own settings (the cipher of the signed files) and
    // error log.
    platform::setProgramDir(instalacao.absolutePath());
    Modulos modulos;
    if (!modulos.abre(instalacao))
        return 1;
    const QString competencia = Competencia(*modulos.main);
    if (competencia.isEmpty()) {
        Erro(QStringLiteral("the installation has no competence (see zarvo_erro.log)"));
        return 1;
    }
    if (args[1] == QLatin1String("--competencia")) {
        std::printf("%s\n", competencia.toLatin1().constData());
        return 0;
    }

    // Before the set-up wizard names the manager, the professional lists of
    // the first default state: only their health-card file is per state, and
    // it changes no professional of a base that has none.
    QString uf;
    dmConsultas->RetornaUfGestor(uf);
    if (uf.trimmed().isEmpty()) {
        TGestor gestor;
        gestor.sigla_est = QStringLiteral("SP");
        dmConsultas->AtribuiGestor(gestor);
        uf = gestor.sigla_est;
    }

    RegistraRotinasReferencia();
    const QDir pasta(args[1]);
    bool ok = true;
    for (const TBase &base : kBases) {
        const QString titulo = QString::fromUtf8(base.titulo);
        try {
            if (TemLinhas(*modulos.main, QString::fromLatin1(base.tabela))) {
                Diz(titulo + QStringLiteral(": already loaded, left as it is"));
                continue;
            }
        } catch (const db::Error &e) {
            Erro(titulo + QStringLiteral(": ") + e.message());
            ok = false;
            continue;
        }
        const QString nome = QString::fromLatin1(base.arquivo)
                                 .replace(QStringLiteral("<UF>"), uf.trimmed())
                                 .replace(QStringLiteral("<CMPT>"), competencia);
        if (!pasta.exists(nome)) {
            Erro(titulo + QStringLiteral(": ") + pasta.filePath(nome) + QStringLiteral(" is missing"));
            ok = false;
            continue;
        }
        ok = Carrega(base, pasta.filePath(nome)) && ok;
    }
    return ok ? 0 : 1;
}
