#include "ExeMod.h"

#include "uLogErro.h"

#include "SelfReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The replacement copy as the system names it, in any case; program files
// of this platform carry no extension, so the bare name counts too.
bool EhNomeCopia(const QString &nomeArquivo)
{
    const QString nome = nomeArquivo.toUpper();
    return nome == QLatin1String("TEMP0A0.EXE") || nome == QLatin1String("TEMP0A0");
}

bool EhCopiaSubstituicao(const QString &arquivoPrograma)
{
    return EhNomeCopia(QFileInfo(arquivoPrograma).fileName());
}

// The replacement copies in the program folder. The names of this
// platform's files keep their case, so the copy that restarted the program
// may be TEMP0A0 as well as temp0a0.
QStringList CopiasNaPasta(const QString &pasta)
{
    QStringList copias;
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &nome : nomes)
        if (EhNomeCopia(nome))
            copias << QDir(pasta).filePath(nome);
    return copias;
}

QByteArray LeArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Read-only program file: copy it to its relocation target (unless a copy
// is already there) and start that copy. False when it could not.
bool Reloca(const QString &arquivoPrograma)
{
    const QString alvo = platform::relocationTarget(arquivoPrograma);
    if (!QFileInfo::exists(alvo)) {
        const QByteArray conteudo = LeArquivo(arquivoPrograma);
        if (!QDir().mkpath(QFileInfo(alvo).absolutePath()) || conteudo.isEmpty()
            || !platform::writeProgramFile(alvo, conteudo, arquivoPrograma)) {
            GravaLogErro(QStringLiteral("ExeMod - Reloca - 001 - Não foi possível copiar o programa para ")
                         + alvo);
            return false;
        }
    }
    if (!platform::startProgram(alvo)) {
        GravaLogErro(QStringLiteral("ExeMod - Reloca - 002 - Não foi possível iniciar ") + alvo);
        return false;
    }
    return true;
}

// Run as TEMP0A0: overwrite the program named by the first argument with
// this copy and start it with "deltemp". False when it could not.
bool Substitui(const QString &arquivoPrograma, const QStringList &argumentos)
{
    if (argumentos.isEmpty() || argumentos.first().isEmpty()) {
        GravaLogErro(QStringLiteral("ExeMod - Substitui - 003 - Nenhum programa a substituir foi indicado"));
        return false;
    }
    const QString alvo = QFileInfo(argumentos.first()).absoluteFilePath();
    const QByteArray conteudo = LeArquivo(arquivoPrograma);
    if (conteudo.isEmpty()) {
        GravaLogErro(QStringLiteral("ExeMod - Substitui - 004 - Não foi possível ler ") + arquivoPrograma);
        return false;
    }
    if (!platform::deleteWhenFree(alvo, kEsperaSubstituicaoMs)) {
        GravaLogErro(QStringLiteral("ExeMod - Substitui - 001 - O programa ") + alvo
                     + QStringLiteral(" não terminou; a substituição foi abandonada"));
        return false;
    }
    if (!platform::writeProgramFile(alvo, conteudo, arquivoPrograma)) {
        GravaLogErro(QStringLiteral("ExeMod - Substitui - 002 - Não foi possível gravar ") + alvo);
        return false;
    }
    if (!platform::startProgram(alvo, {QStringLiteral("deltemp")})) {
        GravaLogErro(QStringLiteral("ExeMod - Substitui - 005 - Não foi possível iniciar ") + alvo);
        return false;
    }
    return true;
}

} // namespace

TPassoExeMod ExeMod(const QString &arquivoPrograma, const QStringList &argumentos)
{
    const QString pasta = QFileInfo(arquivoPrograma).absolutePath();
    QDir::setCurrent(pasta);

    if (platform::isReadOnly(arquivoPrograma) && !platform::clearReadOnly(arquivoPrograma)) {
        return Reloca(arquivoPrograma) ? TPassoExeMod::Transferido : TPassoExeMod::Falhou;
    }

    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("deltemp")) {
        // The copy that restarted this program may not have ended yet.
        for (const QString &copia : CopiasNaPasta(pasta)) {
            if (!platform::deleteWhenFree(copia, kEsperaSubstituicaoMs))
                GravaLogErro(QStringLiteral("ExeMod - deltemp - 001 - Não foi possível excluir ") + copia);
        }
    }

    if (EhCopiaSubstituicao(arquivoPrograma))
        return Substitui(arquivoPrograma, argumentos) ? TPassoExeMod::Transferido : TPassoExeMod::Falhou;
    return TPassoExeMod::Segue;
}
