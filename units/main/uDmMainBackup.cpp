// TdmMain: the backup of both databases into one zip archive and their
// restore from one, the empty databases of the template, the current files
// kept aside while one of these runs, the zip archives themselves and the
// per-table work files that exports and imports leave in a folder.
#include "uDmMain.h"

#include "uDlgPadrao.h"
#include "uFuncoes.h"
#include "uLogErro.h"
#include "uDmMainBase.h"

#include "Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <zip.h>

#include <filesystem>
#include <iterator>
#include <utility>

namespace {

// The two databases an operation works on and their kept copies, in the
// database folder; the service's backup files in the temporary folder.
const QString kVolk = QStringLiteral("VOLK.GDB");
const QString kVolkH = QStringLiteral("VOLKH.GDB");
const QString kAnterior = QStringLiteral("anterior.gdb");
const QString kAnteriorH = QStringLiteral("anteriorh.gdb");
// Beside the databases while a new base is built in place of the user's,
// which waits set aside: found at the start, the set-aside pair is the
// user's base and the pair in use a piece of the new one.
const QString kBaseNovaEmCurso = QStringLiteral("base_nova_em_curso");
// A backup archive is written in a folder of this name and a random end
// beside its place, and the folder holds a lock file while it is written.
const QString kCopiaParcial = QStringLiteral(".zarvo-backup-");
const QString kVivo = QStringLiteral(".viva");
const QString kGbk = QStringLiteral("VOLK.GBK");
const QString kGbkH = QStringLiteral("VOLKH.GBK");
const QString kModelo = QStringLiteral("template_bd.zip");
// Where a restore writes the databases of the archive, beside the ones in
// use, until both are whole and take their place.
const QString kRestaurada = QStringLiteral("restored.gdb");
const QString kRestauradaH = QStringLiteral("restoredh.gdb");
// Where a restore keeps the user's current base while the upgrade of the
// restored one uses the kept copies' names.
const QString kRetida = QStringLiteral("kept.gdb");
const QString kRetidaH = QStringLiteral("kepth.gdb");

TdmMain::TIndiceVersao g_indiceVersao;
TdmMain::TAtualizaBases g_atualizaBases;
TdmMain::TStepObserver g_observador;

void Etapa(const char *nome)
{
    if (g_observador)
        g_observador(nome);
}

// Shows the step on the caller's label and lets the window repaint.
void MostraEtapa(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// Every file of `pasta` whose name is `nome` in any case.
QStringList ArquivosEmQualquerCaixa(const QString &pasta, const QString &nome)
{
    QStringList achados;
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            achados << dir.filePath(n);
    return achados;
}

// Deletes a file where present; false when it is there and stays.
bool Exclui(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(arquivo);
}

// Deletes every copy of `nome` in `pasta`, whatever the case of its name.
bool ExcluiEmQualquerCaixa(const QString &pasta, const QString &nome)
{
    bool ok = true;
    for (const QString &a : ArquivosEmQualquerCaixa(pasta, nome))
        ok = QFile::remove(a) && ok;
    return ok;
}

// Gives the file `nome` of `pasta` that name exactly when it came with
// another case (an archive written on a station that does not mind case).
bool NomeExato(const QString &pasta, const QString &nome)
{
    const QString exato = QDir(pasta).filePath(nome);
    if (QFileInfo::exists(exato))
        return true;
    const QStringList achados = ArquivosEmQualquerCaixa(pasta, nome);
    return !achados.isEmpty() && QFile::rename(achados.first(), exato);
}

QString ErroZip(zip_t *za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

QString ErroZip(int codigo)
{
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString texto = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return texto;
}

// Opens an archive for reading; null (and the reason) when it cannot.
zip_t *AbreZip(const QString &arquivo, QString &erro)
{
    int codigo = 0;
    zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &codigo);
    if (!za)
        erro = ErroZip(codigo);
    return za;
}

// Where entry `nome` lands inside `base` (ending in a separator); empty for
// a name that would land outside it: an absolute path, a drive letter or a
// step up. Both separators count, as the archives come from Windows too.
QString DestinoEntrada(const QString &base, QString nome)
{
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression unidade(QStringLiteral("^[A-Za-z]:"));
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || unidade.match(nome).hasMatch())
        return {};
    const QStringList partes = nome.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return {};
    for (const QString &p : partes)
        if (p == QLatin1String(".."))
            return {};
    const QString destino = QDir::cleanPath(base + partes.join(QLatin1Char('/')));
    return destino.startsWith(base) && destino.size() > base.size() ? destino : QString();
}

// Writes one entry to its file: aside under a temporary name, which takes
// the entry's name only when the whole entry was read.
bool ExtraiEntrada(zip_t *za, zip_uint64_t indice, const QString &destino, QString &erro)
{
    zip_file_t *zf = zip_fopen_index(za, indice, 0);
    if (!zf) {
        erro = ErroZip(za);
        return false;
    }
    QSaveFile saida(destino);
    bool ok = saida.open(QIODevice::WriteOnly);
    if (!ok)
        erro = saida.errorString();
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    while (ok) {
        const zip_int64_t lidos = zip_fread(zf, bloco.data(), zip_uint64_t(bloco.size()));
        if (lidos < 0) {
            erro = QString::fromLocal8Bit(zip_file_strerror(zf));
            ok = false;
        } else if (lidos == 0) {
            break;
        } else if (saida.write(bloco.constData(), lidos) != lidos) {
            erro = saida.errorString();
            ok = false;
        }
    }
    zip_fclose(zf);
    if (ok && !saida.commit()) {
        erro = saida.errorString();
        ok = false;
    }
    if (!ok) {
        saida.cancelWriting();
        return false;
    }
    // The file keeps the date and time the archive gives it: what its
    // maker wrote is what the user is shown and what is recorded of it.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, indice, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME) && st.mtime > 0) {
        QFile arquivo(destino);
        if (arquivo.open(QIODevice::ReadWrite))
            arquivo.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(st.mtime)), QFileDevice::FileModificationTime);
    }
    return true;
}

bool Extrai(zip_t *za, const QString &pastaBase, QString &erro)
{
    // What an archive holds (a backup of the base, the template of a new
    // one, reference files) is its owner's alone from the moment it lands.
    const platform::PrivateFiles privados;
    QString base = QDir::cleanPath(QDir(pastaBase).absolutePath());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const zip_int64_t total = zip_get_num_entries(za, 0);
    // Every name is checked before anything is written: an archive with a
    // hostile entry leaves the folder as it was.
    QList<QString> destinos;
    for (zip_int64_t i = 0; i < total; ++i) {
        const char *nome = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString n = nome ? QString::fromUtf8(nome) : QString();
        const QString destino = DestinoEntrada(base, n);
        if (destino.isEmpty()) {
            erro = QStringLiteral("Entrada fora da pasta de destino recusada: ") + n;
            return false;
        }
        destinos << (n.endsWith(QLatin1Char('/')) || n.endsWith(QLatin1Char('\\')) ? destino + QLatin1Char('/')
                                                                                   : destino);
    }
    // A folder of the base that is a link to somewhere else does not take
    // the entry either: where a folder really is counts, not its name.
    if (!QDir().mkpath(base)) {
        erro = QStringLiteral("Não foi possível criar a pasta ") + base;
        return false;
    }
    const QString real = QFileInfo(base).canonicalFilePath();
    auto dentro = [&](const QString &pasta) {
        const QString p = QFileInfo(pasta).canonicalFilePath();
        return !p.isEmpty() && (p == real || p.startsWith(real + QLatin1Char('/')));
    };
    for (zip_int64_t i = 0; i < total; ++i) {
        const QString &destino = destinos[int(i)];
        const QString pasta = destino.endsWith(QLatin1Char('/')) ? destino : QFileInfo(destino).path();
        if (!QDir().mkpath(pasta)) {
            erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
            return false;
        }
        if (!dentro(pasta)) {
            erro = QStringLiteral("Entrada fora da pasta de destino recusada: ") + destino;
            return false;
        }
        if (!destino.endsWith(QLatin1Char('/')) && !ExtraiEntrada(za, zip_uint64_t(i), destino, erro))
            return false;
    }
    return true;
}

// Creates the archive anew with the files stored under their bare names,
// deflated at the fastest level. libzip writes it under a temporary name
// and renames it when whole.
bool Cria(const QString &arquivo, const QStringList &arquivos, QString &erro)
{
    for (const QString &a : arquivos) {
        if (!QFileInfo(a).isFile()) {
            erro = QStringLiteral("Arquivo não encontrado: ") + a;
            return false;
        }
    }
    int codigo = 0;
    zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!za) {
        erro = ErroZip(codigo);
        return false;
    }
    for (const QString &a : arquivos) {
        zip_source_t *fonte = zip_source_file(za, QFile::encodeName(a).constData(), 0, -1);
        const QByteArray nome = QFileInfo(a).fileName().toUtf8();
        const zip_int64_t indice = fonte ? zip_file_add(za, nome.constData(), fonte, ZIP_FL_OVERWRITE) : -1;
        if (indice < 0) {
            erro = ErroZip(za);
            if (fonte)
                zip_source_free(fonte);
            zip_discard(za);
            return false;
        }
        if (zip_set_file_compression(za, zip_uint64_t(indice), ZIP_CM_DEFLATE, 1) < 0) {
            erro = ErroZip(za);
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) < 0) {
        erro = ErroZip(za);
        zip_discard(za);
        return false;
    }
    return true;
}

// The archive opens and holds every one of `nomes` as an entry without a
// folder, in any case.
bool ZipTemEntradas(const QString &arquivo, const QStringList &nomes)
{
    QString erro;
    zip_t *za = AbreZip(arquivo, erro);
    if (!za)
        return false;
    bool ok = true;
    for (const QString &n : nomes)
        ok = ok && zip_name_locate(za, n.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    zip_discard(za);
    return ok;
}

} // namespace

// Opens a connection of its own to one database file.
void AbreBase(db::Database &bd, const QString &arquivo)
{
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
}

// How many attachments other than the one made here the database file has:
// other stations, tools, services; with `semEsteProcesso`, every attachment
// of this process is left out too (the work under way holds its own
// connections). Read as the administrator, who sees every user's
// attachments. Throws when the file cannot be opened.
static int ContaConexoes(const QString &arquivo, bool semEsteProcesso)
{
    db::Database bd;
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kAdministradorBanco));
    bd.setPassword(SenhaAdministradorBanco());
    bd.open();
    int outras = 0;
    {
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        QString sql = QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> current_connection "
                                     "and coalesce(mon$system_flag, 0) = 0");
        if (semEsteProcesso)
            sql += QStringLiteral(" and coalesce(mon$remote_pid, mon$server_pid) is distinct from :pid");
        q.setSql(sql);
        if (semEsteProcesso)
            q.setInt(QStringLiteral("pid"), int(QCoreApplication::applicationPid()));
        q.open();
        outras = q.asInt(0);
        q.close();
        tr.commit();
    }
    bd.close();
    return outras;
}

int OutrasConexoes(const QString &arquivo) { return ContaConexoes(arquivo, false); }
int ConexoesDeOutrosProcessos(const QString &banco) { return ContaConexoes(banco, true); }

namespace {

// Both files of a pair are there.
bool ParCompleto(const QString &um, const QString &outro)
{
    return QFileInfo::exists(um) && QFileInfo::exists(outro);
}

// The restore service ends without error when the keys and indexes could
// not be activated over the rows, and leaves the database shut down: only
// an attachment tells. Throws the reason when the restored file is not
// online.
void ExigeBaseOnline(const QString &arquivo)
{
    db::Database bd;
    bd.setDatabaseName(arquivo);
    bd.setUser(QString::fromLatin1(kContaBanco));
    bd.setPassword(SenhaContaBanco());
    bd.open();
    int modo = 0;
    {
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(QStringLiteral("select mon$shutdown_mode from mon$database"));
        q.open();
        modo = q.asInt(0);
        q.close();
        tr.commit();
    }
    bd.close();
    if (modo != 0)
        throw db::Error(QStringLiteral("A base restaurada ") + arquivo
                        + QStringLiteral(" ficou fora de linha: chaves ou índices não puderam ser ativados"));
}

// The orphan rows the repair of a restored registry deletes: rows of an
// establishment that is gone, rows whose code has no reference row, and the
// reference columns of lprax004 that point nowhere. The imports of other
// systems (lprax088, lprax089) and the boats of riverside teams (lprax096)
// carry no establishment key: a statement on them would fail and stop the
// repair every time, so they are not in the list.
const char *const kTabelasUnidade[] = {
    "lprax002", "lprax006", "lprax007", "lprax008", "lprax009", "lprax012", "lprax013", "lprax014", "lprax015",
    "lprax019", "lprax020", "lprax021", "lprax027", "lprax032", "lprax034", "lprax039", "lprax038", "lprax037",
    "lprax058", "lprax066", "lprax068", "lprax069", "lprax073", "lprax074", "lprax075", "lprax077", "lprax078",
    "lprax079", "lprax080", "lprax081", "lprax082", "lprax083", "lprax084", "lprax085", "lprax086", "lprax087",
    "lprax090", "lprax091", "lprax092", "lprax095", "lprax097", "lprax098",
};

struct TReferencia {
    const char *tabela, *coluna, *referencia, *colunaReferencia;
};

const TReferencia kReferencias[] = {
    {"lprax002", "cod_leito", "nprax001", "cod_leito"},   {"lprax006", "codatprest", "nprax004", "codatprest"},
    {"lprax006", "cod_conven", "nprax003", "cod_conven"}, {"lprax007", "cod_prog", "nprax012", "cod_prog"},
    {"lprax008", "codrejeito", "nprax014", "codrejeito"}, {"lprax009", "codservico", "nprax015", "codservico"},
    {"lprax014", "cod_comis", "nprax017", "cod_comis"},   {"lprax015", "cod_instal", "nprax021", "cod_instal"},
    {"lprax020", "cod_equip", "nprax023", "cod_equip"},   {"lprax021", "cod_cbo", "nprax026", "cod_cbo"},
    {"lprax021", "prof_id", "lprax018", "prof_id"},       {"lprax024", "cod_banco", "lprax023", "cod_banco"},
    {"lprax034", "cbo", "nprax026", "cod_cbo"},
};

// Rows without their pair of reference columns.
const char *const kReferenciasDuplas[] = {
    "delete from lprax019 t where not exists (select 1 from nprax022 r where r.codservcom = t.codservcom "
    "and r.indservcom = t.indservcom)",
    "delete from lprax032 t where not exists (select 1 from nprax018 r where r.codclaserv = t.cod_class "
    "and r.codservico = t.codservico)",
};

const TReferencia kReferenciasUnidade[] = {
    {"lprax004", "cod_esfadm", "nprax006", "cod_esfadm"},
    {"lprax004", "cod_ativ", "nprax007", "cod_ativid"},
    {"lprax004", "cod_natorg", "nprax008", "cod_natorg"},
    {"lprax004", "tp_unid_id", "nprax010", "tp_unid_id"},
};

// The work tables whose per-table files exports and imports leave behind;
// the long list adds the last three.
const char *const kTabelasTrabalho[] = {
    "PRAXGEST", "CPRAX000", "VOLKHIST", "GPRAX001", "GPRAX002", "LPRAX000", "LPRAX002", "LPRAX004", "LPRAX005",
    "LPRAX006", "LPRAX007", "LPRAX008", "LPRAX009", "LPRAX012", "LPRAX013", "LPRAX014", "LPRAX015", "LPRAX018",
    "LPRAX019", "LPRAX020", "LPRAX021", "LPRAX023", "LPRAX024", "LPRAX027", "LPRAX032", "LPRAX034", "LPRAX037",
    "LPRAX038", "LPRAX039", "LPRAX040", "LPRAX041", "LPRAX043", "LPRAX044", "LPRAX045", "LPRAX046", "LPRAX047",
    "LPRAX051", "LPRAX052", "LPRAX053", "LPRAX055", "LPRAX056", "LPRAX057", "LPRAX058", "LPRAX059", "LPRAX060",
    "LPRAX061", "LPRAX062", "LPRAX063", "LPRAX064", "LPRAX065", "LPRAX066", "LPRAX068", "LPRAX069", "LPRAX072",
    "LPRAX073", "LPRAX074", "LPRAX075", "LPRAX076", "LPRAX077", "LPRAX078", "LPRAX079", "LPRAX080", "LPRAX081",
    "LPRAX082", "LPRAX083", "LPRAX084", "LPRAX085", "LPRAX086", "LPRAX087", "LPRAX088", "LPRAX089", "LPRAX090",
    "LPRAX091", "LPRAX092", "LPRAX095", "LPRAX096", "LPRAX097", "LPRAX098", "NPRAX001", "NPRAX002", "NPRAX003",
    "NPRAX004", "NPRAX005", "NPRAX006", "NPRAX007", "NPRAX008", "NPRAX009", "NPRAX010", "NPRAX011", "NPRAX012",
    "NPRAX013", "NPRAX014", "NPRAX015", "NPRAX017", "NPRAX018", "NPRAX019", "NPRAX020", "NPRAX021", "NPRAX022",
    "NPRAX023", "NPRAX025", "NPRAX026", "NPRAX027", "NPRAX028", "NPRAX030", "NPRAX031", "NPRAX032", "NPRAX033",
    "NPRAX035", "NPRAX036", "NPRAX037", "NPRAX038", "NPRAX041", "NPRAX046", "NPRAX047", "NPRAX048", "NPRAX049",
    "NPRAX050", "NPRAX051", "NPRAX052", "NPRAX053", "NPRAX054", "NPRAX055", "NPRAX056", "NPRAX057", "NPRAX058",
    "NPRAX059", "NPRAX061", "NPRAX069", "NPRAX070", "NPRAX099",
};
const char *const kTabelasTrabalhoLongas[] = {"NPRAX100", "NPRAX101", "NPRAX104"};
static_assert(std::size(kTabelasTrabalho) == 131);

} // namespace

QString NomeArquivoBackup()
{
    return QStringLiteral("BK") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmm"))
           + QStringLiteral(".zip");
}

void NomeArquivoBackup(QString &nome)
{
    nome = NomeArquivoBackup();
}

void TdmMain::DefineAtualizacao(TIndiceVersao indice, TAtualizaBases atualiza)
{
    g_indiceVersao = std::move(indice);
    g_atualizaBases = std::move(atualiza);
}

void TdmMain::SetStepObserver(TStepObserver observer)
{
    g_observador = std::move(observer);
}

void TdmMain::NotificaEtapa(const char *step) { Etapa(step); }

bool TdmMain::VersaoBaseConhecida()
{
    ReiniciaConsulta(true);
    qryConsulta.close();
    qryConsulta.setSql(QStringLiteral("select versao from cprax000"));
    qryConsulta.open();
    const QString versao = qryConsulta.eof() ? QString() : qryConsulta.asString(0);
    qryConsulta.close();
    ReiniciaConsulta(false);
    return g_indiceVersao && g_indiceVersao(versao);
}

// ---- zip archives ---------------------------------------------------------

bool TdmMain::ProcessaZip(int modo, const QString &arquivo, const QString &pastaBase, const QString &senha,
                          const QStringList &arquivos)
{
    QString erro;
    bool ok = false;
    if (modo == -1) {
        ok = Cria(arquivo, arquivos, erro);
    } else {
        zip_t *za = AbreZip(arquivo, erro);
        if (za) {
            ok = true;
            if (!senha.isEmpty() && zip_set_default_password(za, senha.toLatin1().constData()) < 0) {
                erro = ErroZip(za);
                ok = false;
            }
            if (ok && modo == 0)
                ok = Extrai(za, pastaBase, erro);
            zip_discard(za);
        }
    }
    if (!ok)
        GravaLogErro(QStringLiteral("udmMain - ProcessaZip - 001 - ") + arquivo + QStringLiteral(" - ") + erro);
    return ok;
}

// ---- backup ---------------------------------------------------------------

bool TdmMain::Backup(const QString &arquivo)
{
    if (!EhServidor())
        return false;
    DesconectaBd();

    const QString gbk = m_pastaTemporaria + kGbk;
    const QString gbkH = m_pastaTemporaria + kGbkH;
    IBBackupService1.setServer(QString());
    IBBackupService1.setUser(QString::fromLatin1(kContaBanco));
    IBBackupService1.setPassword(SenhaContaBanco());
    IBBackupService1.setOutput({});
    db::Services::BackupOptions opcoes;
    opcoes.ignoreLimbo = true;
    opcoes.nonTransportable = true;
    try {
        ExcluiEmQualquerCaixa(m_pastaTemporaria, kGbk);
        ExcluiEmQualquerCaixa(m_pastaTemporaria, kGbkH);
        IBBackupService1.backup(m_pastaBD + kVolk, gbk, opcoes);
        IBBackupService1.backup(m_pastaBD + kVolkH, gbkH, opcoes);
    } catch (const db::Error &e) {
        MensagemSimples(e.message());
        Exclui(gbk);
        Exclui(gbkH);
        // The program goes on with its databases: a failed backup changed
        // nothing in them.
        ConectaBd();
        return false;
    }

    auto falha = [&] {
        Exclui(gbk);
        Exclui(gbkH);
        return false;
    };
    if (!ConectaBd())
        return falha();

    QString destino = arquivo.isEmpty() ? NomeArquivoBackup() : arquivo;
    if (!destino.contains(QLatin1Char('/')) && !destino.contains(QLatin1Char('\\')))
        destino = m_pastaBackup + destino;
    const QString pasta = QFileInfo(destino).absolutePath();
    if (!QDir(pasta).exists() && !QDir().mkpath(pasta)) {
        GravaLogErro(QStringLiteral("udmMain - Backup - 001 - Não foi possível criar a pasta para backup do banco "
                                    "de dados : ")
                     + pasta);
        return falha();
    }
    // The archive is a whole copy of the registry: it gets the databases'
    // permissions, and is written in a folder only this user can enter
    // until it has them, then takes its name.
    bool ok = false;
    {
        QTemporaryDir aparte(pasta + QStringLiteral("/") + kCopiaParcial + QStringLiteral("XXXXXX"));
        // Held while the archive is written: a start that finds the folder
        // free knows its writer died and removes it.
        platform::RunLock viva(aparte.filePath(kVivo));
        const QString parcial = aparte.filePath(QFileInfo(destino).fileName());
        std::error_code falhou;
        ok = aparte.isValid() && viva.tryLock();
        if (ok)
            Etapa("backup-zip");
        ok = ok && ProcessaZip(-1, parcial, QString(), QString(), {gbk, gbkH});
        if (ok && !QFile::setPermissions(parcial, QFileInfo(m_pastaBD + kVolk).permissions())) {
            GravaLogErro(QStringLiteral("udmMain - Backup - 002 - Não foi possível ajustar as permissões de ")
                         + parcial);
            ok = false;
        }
        if (ok) {
            std::filesystem::rename(QFile::encodeName(parcial).toStdString(),
                                    QFile::encodeName(destino).toStdString(), falhou);
            if (falhou) {
                GravaLogErro(QStringLiteral("udmMain - Backup - 003 - Não foi possível gravar ") + destino
                             + QStringLiteral(" - ") + QString::fromLocal8Bit(falhou.message().c_str()));
                ok = false;
            }
        }
    }
    Exclui(gbk);
    Exclui(gbkH);
    return ok;
}

// ---- restore --------------------------------------------------------------

bool TdmMain::RestauraGbk()
{
    // The archive's databases are written beside the ones in use, which
    // stay untouched until these are whole.
    const QString volk = m_pastaBD + kRestaurada;
    const QString volkH = m_pastaBD + kRestauradaH;
    const QString gbk = m_pastaTemporaria + kGbk;
    const QString gbkH = m_pastaTemporaria + kGbkH;
    if (!Exclui(volk) || !Exclui(volkH)) {
        GravaLogErro(QStringLiteral("udmMain - RestauraGbk - 000 - Não foi possível excluir ") + volk
                     + QStringLiteral(" e ") + volkH);
        return false;
    }
    IBRestoreService1.setServer(QString());
    IBRestoreService1.setUser(QString::fromLatin1(kContaBanco));
    IBRestoreService1.setPassword(SenhaContaBanco());
    // The window stays responsive while the service writes its lines.
    IBRestoreService1.setOutput([primeira = true](const QString &) mutable {
        if (primeira) {
            primeira = false;
            Etapa("restoring");
        }
        QCoreApplication::processEvents();
    });
    db::Services::RestoreOptions opcoes;
    opcoes.replace = true;
    opcoes.pageSize = 8192;

    try {
        IBRestoreService1.restore(gbkH, volkH, opcoes);
        ExigeBaseOnline(volkH);
        Exclui(gbkH);
    } catch (const db::Error &e) {
        Exclui(gbkH);
        Exclui(volkH);
        GravaLogErro(QStringLiteral("udmMain - RestauraGbk - 001 -  - Restaurando Cópia de Segurança - ")
                     + e.message());
        return false;
    }
    try {
        IBRestoreService1.restore(gbk, volk, opcoes);
        ExigeBaseOnline(volk);
        // The backup of the registry is not left lying in the shared
        // temporary folder.
        Exclui(gbk);
        return true;
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - RestauraGbk - 002  - ") + e.message());
        Exclui(volk);
    }

    // The registry's keys could not be rebuilt over its rows: restored with
    // the indexes off, cleaned of the rows that break them, then backed up
    // and restored once more with its keys.
    opcoes.deactivateIndexes = true;
    try {
        IBRestoreService1.restore(gbk, volk, opcoes);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - RestauraGbk - 002  - ") + e.message());
        Exclui(gbk);
        Exclui(volk);
        return false;
    }
    db::Database bd;
    try {
        AbreBase(bd, volk);
    } catch (const db::Error &) {
        // The restore's own connection step reports it.
        Exclui(gbk);
        return true;
    }
    bool ok = true;
    {
        db::Transaction tr(&bd);
        db::Query q(&bd, &tr);
        try {
            tr.start();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain - RestauraGbk - 003 - ") + e.message());
            ok = false;
        }
        auto executa = [&](const QString &sql, const char *codigo) {
            if (!ok)
                return;
            try {
                q.close();
                q.setSql(sql);
                q.exec();
                q.close();
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMain - RestauraGbk - ") + QLatin1String(codigo)
                             + QStringLiteral(" - ") + e.message());
                ok = false;
            }
        };
        for (const char *t : kTabelasUnidade)
            executa(QStringLiteral("delete from %1 t where not exists (select 1 from lprax004 u "
                                   "where u.unidade_id = t.unidade_id)")
                        .arg(QLatin1String(t)),
                    "003");
        for (const TReferencia &r : kReferencias)
            executa(QStringLiteral("delete from %1 t where not exists (select 1 from %3 r where r.%4 = t.%2)")
                        .arg(QLatin1String(r.tabela), QLatin1String(r.coluna), QLatin1String(r.referencia),
                             QLatin1String(r.colunaReferencia)),
                    "004");
        for (const char *sql : kReferenciasDuplas)
            executa(QLatin1String(sql), "005");
        for (const TReferencia &r : kReferenciasUnidade)
            executa(QStringLiteral("update %1 t set t.%2 = null where not exists (select 1 from %3 r where r.%4 = t.%2)")
                        .arg(QLatin1String(r.tabela), QLatin1String(r.coluna), QLatin1String(r.referencia),
                             QLatin1String(r.colunaReferencia)),
                    "006");
        try {
            if (ok)
                tr.commit();
            else if (tr.active())
                tr.rollback();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain - RestauraGbk - 006 - ") + e.message());
            ok = false;
        }
    }
    // The indexes stay inactive through a backup and a restore: they are
    // activated (and so rebuilt) over the cleaned rows, the keys before the
    // references that lean on them.
    if (ok) {
        try {
            db::Transaction tr(&bd);
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(QStringLiteral(
                "select trim(i.rdb$index_name) from rdb$indices i left join rdb$relation_constraints c "
                "on c.rdb$index_name = i.rdb$index_name where i.rdb$index_inactive = 1 "
                "and coalesce(i.rdb$system_flag, 0) = 0 "
                "order by case when c.rdb$constraint_type = 'FOREIGN KEY' then 1 else 0 end, i.rdb$index_name"));
            QStringList indices;
            for (q.open(); !q.eof(); q.next())
                indices << q.asString(0);
            q.close();
            for (const QString &indice : std::as_const(indices)) {
                QString nome = indice;
                nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                q.setSql(QStringLiteral("alter index \"%1\" active").arg(nome));
                q.exec();
                tr.commitRetaining();
            }
            tr.commit();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMain - RestauraGbk - 007 - ") + e.message());
            ok = false;
        }
    }
    bd.close();
    if (!ok) {
        Exclui(gbk);
        Exclui(volk);
        return false;
    }

    IBBackupService1.setServer(QString());
    IBBackupService1.setUser(QString::fromLatin1(kContaBanco));
    IBBackupService1.setPassword(SenhaContaBanco());
    IBBackupService1.setOutput({});
    db::Services::BackupOptions copia;
    copia.ignoreLimbo = true;
    copia.nonTransportable = true;
    opcoes.deactivateIndexes = false;
    try {
        Exclui(gbk);
        IBBackupService1.backup(volk, gbk, copia);
        if (!Exclui(volk))
            throw db::Error(QStringLiteral("Não foi possível excluir ") + volk);
        IBRestoreService1.restore(gbk, volk, opcoes);
        ExigeBaseOnline(volk);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("udmMain - RestauraGbk - 008 - ") + e.message());
        Exclui(volk);
        ok = false;
    }
    Exclui(gbk);
    return ok;
}

bool TdmMain::RestauraBackup(const QString &arquivo, QString &erro, QProgressBar *gauge, QLabel *label, bool mantem)
{
    erro.clear();
    const QString volk = m_pastaBD + kVolk;
    const QString volkH = m_pastaBD + kVolkH;
    // The engine creates the restored files open to its group: they take
    // the mode of the databases they replace before they take their names.
    const QFileDevice::Permissions modo = PermissoesBases();
    const QString restaurada = m_pastaBD + kRestaurada;
    const QString restauradaH = m_pastaBD + kRestauradaH;
    auto limpa = [&] {
        Exclui(m_pastaTemporaria + kGbk);
        Exclui(m_pastaTemporaria + kGbkH);
        Exclui(restaurada);
        Exclui(restauradaH);
    };
    // Another station attached to the databases would go on working in the
    // files set aside, its writes lost with them: no restore while one is.
    auto livres = [&] {
        const QString texto =
            QStringLiteral("Não é possível restaurar a cópia de segurança enquanto outras estações estão "
                           "conectadas à base de dados. Feche o ZARVO nas outras estações e tente novamente.");
        try {
            for (const QString &b : {volk, volkH}) {
                if (QFileInfo::exists(b) && OutrasConexoes(b) > 0) {
                    erro = texto;
                    return false;
                }
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 004 - ") + e.message());
            erro = texto;
            return false;
        }
        return true;
    };

    // An archive that cannot give both databases back touches nothing.
    MostraEtapa(label, QStringLiteral("Salvando base atual."));
    if (!ZipTemEntradas(arquivo, {kGbk, kGbkH})) {
        erro = QStringLiteral("Erro ao descompactar arquivo de backup");
        return false;
    }
    DesconectaBd();
    if (!livres()) {
        ConectaBd();
        return false;
    }
    // What an earlier restore cut short left behind.
    if (!Exclui(restaurada) || !Exclui(restauradaH) || !ExcluiEmQualquerCaixa(m_pastaTemporaria, kGbk)
        || !ExcluiEmQualquerCaixa(m_pastaTemporaria, kGbkH)) {
        erro = QStringLiteral("Erro ao excluir arquivos de dados anteriores");
        ConectaBd();
        return false;
    }

    MostraEtapa(label, QStringLiteral("Descompactando cópia de segurança."));
    if (!ProcessaZip(0, arquivo, m_pastaTemporaria, QString(), {}) || !NomeExato(m_pastaTemporaria, kGbk)
        || !NomeExato(m_pastaTemporaria, kGbkH))
        erro = QStringLiteral("Erro ao descompactar arquivo de backup");

    if (erro.isEmpty()) {
        MostraEtapa(label, QStringLiteral("Restaurando cópia de segurança."));
        if (!RestauraGbk())
            erro = QStringLiteral("Erro ao restaurar arquivos contidos no backup");
        else if (!QFile::setPermissions(restaurada, modo) || !QFile::setPermissions(restauradaH, modo))
            erro = QStringLiteral("Erro ao restaurar arquivos contidos no backup");
        else if (!DesligaRestauradas({restaurada, restauradaH}))
            erro = QStringLiteral("Erro ao restaurar arquivos contidos no backup");
        else
            Etapa("restored");
    }

    // Only now, with both restored files whole, the current files are set
    // aside (they stay until the restored base is up to date) and the
    // restored ones take their names. A stop at any point leaves either a
    // whole pair in place or the set-aside pair, which the next start puts
    // back.
    bool guardada = false;
    if (erro.isEmpty()) {
        MostraEtapa(label, QStringLiteral("Abrindo a base restaurada."));
        if (livres()) {
            if (!GuardaBaseAnterior(true)) {
                erro = mantem ? QStringLiteral("Erro ao renomear arquivos da sua base atual")
                              : QStringLiteral("Erro ao excluir arquivos de dados anteriores");
            } else {
                guardada = true;
                Etapa("set-aside");
                if (!QFile::rename(restauradaH, volkH)) {
                    erro = QStringLiteral("Erro ao restaurar arquivos contidos no backup");
                } else {
                    Etapa("exchanged-volkh");
                    if (!QFile::rename(restaurada, volk))
                        erro = QStringLiteral("Erro ao restaurar arquivos contidos no backup");
                }
                if (!erro.isEmpty())
                    GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 005 - Não foi possível renomear ")
                                 + restaurada + QStringLiteral(" e ") + restauradaH);
            }
        }
        if (erro.isEmpty()) {
            Etapa("exchanged");
            if (!ConectaBd())
                erro = QStringLiteral("Erro ao conectar a base de dados restaurada");
        }
    }
    if (erro.isEmpty()) {
        MostraEtapa(label, QStringLiteral("Validando a cópia de segurança."));
        bool conhecida = false;
        try {
            conhecida = VersaoBaseConhecida();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 001 - ") + e.message());
        }
        if (!conhecida) {
            erro = QStringLiteral("Erro ao restaurar cópia de segurança.") + QLatin1Char('\r')
                   + QStringLiteral("Só são aceitas bases das versões ") + QStringLiteral("\"3.1.70\"")
                   + QStringLiteral(" , ");
            erro += EdicaoVeskaro() ? QStringLiteral("\"3.1.20\"") : QStringLiteral("\"3.1.60\" ");
        }
    }
    // The kept copies are the user's base until the restored one is up to
    // date: an upgrade or a post-update that fails puts them back.
    if (erro.isEmpty()) {
        bool atual = false;
        try {
            atual = BaseVersaoAtual();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 003 - ") + e.message());
        }
        if (!atual) {
            // The upgrade sets the restored base aside under the same names
            // that hold the user's current base: that pair waits under
            // names of its own meanwhile, or the upgrade would delete it.
            const QString anterior = m_pastaBD + kAnterior, anteriorH = m_pastaBD + kAnteriorH;
            const QString retida = m_pastaBD + kRetida, retidaH = m_pastaBD + kRetidaH;
            const bool retem = guardada && ParCompleto(anterior, anteriorH);
            if (retem && !(Exclui(retida) && Exclui(retidaH) && QFile::rename(anterior, retida)
                           && QFile::rename(anteriorH, retidaH))) {
                QFile::rename(retida, anterior);
                erro = QStringLiteral("Erro ao atualizar banco de dados");
            } else {
                if (!(g_atualizaBases && g_atualizaBases(label, gauge, false)))
                    erro = QStringLiteral("Erro ao atualizar banco de dados");
                if (retem) {
                    const bool volta = Exclui(anterior) && Exclui(anteriorH) && QFile::rename(retida, anterior)
                                       && QFile::rename(retidaH, anteriorH);
                    if (!volta) {
                        GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 006 - Não foi possível recolocar ")
                                     + retida + QStringLiteral(" e ") + retidaH);
                        if (erro.isEmpty())
                            erro = QStringLiteral("Erro ao atualizar banco de dados");
                    }
                }
            }
        }
    }
    if (erro.isEmpty()) {
        Etapa("updated");
        if (!ProcessaPosAtualizacao(label))
            erro = QStringLiteral("Erro ao atualizar tabelas internas");
    }

    limpa();
    if (erro.isEmpty()) {
        Etapa("post-updated");
        Exclui(m_pastaBD + kAnterior);
        Exclui(m_pastaBD + kAnteriorH);
        return true;
    }
    if (guardada && ParCompleto(m_pastaBD + kAnterior, m_pastaBD + kAnteriorH)) {
        if (!GuardaBaseAnterior(false))
            GravaLogErro(QStringLiteral("udmMain - RestauraBackup - 002 - Não foi possível recolocar ") + kAnterior
                         + QStringLiteral(" e ") + kAnteriorH + QStringLiteral(" em ") + m_pastaBD);
    } else if (!ibDbMain.connected()) {
        // Nothing was set aside, or the upgrade put the kept copies back
        // itself.
        ConectaBd();
    }
    return false;
}

// ---- the current files kept aside ------------------------------------------

bool TdmMain::GuardaBaseAnterior(bool guarda)
{
    DesconectaBd();
    const QString volk = m_pastaBD + kVolk;
    const QString volkH = m_pastaBD + kVolkH;
    const QString anterior = m_pastaBD + kAnterior;
    const QString anteriorH = m_pastaBD + kAnteriorH;
    auto falha = [](const QString &texto) {
        GravaLogErro(QStringLiteral("udmMain - GuardaBaseAnterior - 001 - ") + texto);
        return false;
    };
    auto renomeia = [](const QString &de, const QString &para) {
        return !QFileInfo::exists(de) || QFile::rename(de, para);
    };

    if (guarda) {
        // A kept copy whose database is missing is the only copy of the
        // user's data (a restore cut short), and so is one kept while a new
        // base is built in place: it is never deleted.
        if ((!QFileInfo::exists(volk) && QFileInfo::exists(anterior))
            || (!QFileInfo::exists(volkH) && QFileInfo::exists(anteriorH))
            || (QFileInfo::exists(m_pastaBD + kBaseNovaEmCurso)
                && (QFileInfo::exists(anterior) || QFileInfo::exists(anteriorH))))
            return falha(QStringLiteral("A base atual está incompleta e a guardada em ") + anterior
                         + QStringLiteral(" é a única cópia: nada foi excluído"));
        for (const QString &a : {anterior, anteriorH})
            if (!Exclui(a))
                return falha(QStringLiteral("Não foi possível excluir ") + a);
        for (const QString &g : {kGbk, kGbkH})
            if (!ExcluiEmQualquerCaixa(m_pastaTemporaria, g))
                return falha(QStringLiteral("Não foi possível excluir ") + m_pastaTemporaria + g);
        if (!renomeia(volk, anterior))
            return falha(QStringLiteral("Não foi possível renomear ") + volk);
        Etapa("set-aside-volk");
        if (!renomeia(volkH, anteriorH)) {
            // Never one database aside and the other in place.
            renomeia(anterior, volk);
            return falha(QStringLiteral("Não foi possível renomear ") + volkH);
        }
        return true;
    }

    if (!QFileInfo::exists(anterior) || !QFileInfo::exists(anteriorH))
        return false;
    for (const QString &a : {volk, volkH})
        if (!Exclui(a))
            return falha(QStringLiteral("Não foi possível excluir ") + a);
    if (!QFile::rename(anterior, volk))
        return falha(QStringLiteral("Não foi possível renomear ") + anterior);
    if (!QFile::rename(anteriorH, volkH))
        return falha(QStringLiteral("Não foi possível renomear ") + anteriorH);
    QFile::remove(m_pastaBD + kBaseNovaEmCurso);
    return ConectaBd();
}

bool TdmMain::PutBackSetAsidePair(const QString &pasta)
{
    const QString volk = pasta + kVolk;
    const QString volkH = pasta + kVolkH;
    const QString anterior = pasta + kAnterior;
    const QString anteriorH = pasta + kAnteriorH;
    auto registra = [](const QString &texto) {
        GravaLogErro(QStringLiteral("udmMain - PutBackSetAsidePair - 001 - ") + texto);
    };
    // A new base whose building never ended: whatever pair is in use is a
    // piece of it, and the whole set-aside pair is the user's base.
    const QString emCurso = pasta + kBaseNovaEmCurso;
    if (QFileInfo::exists(emCurso)) {
        if (ParCompleto(anterior, anteriorH)) {
            for (const QString &a : {volk, volkH})
                if (!Exclui(a)) {
                    registra(QStringLiteral("Não foi possível excluir ") + a);
                    return false;
                }
            registra(QStringLiteral("Base nova interrompida: a base guardada volta ao seu lugar"));
        }
        // A half set-aside pair is put back below; the mark goes once a
        // whole pair is in place and nothing waits aside.
    }
    if (!ParCompleto(volk, volkH)) {
        if (ParCompleto(anterior, anteriorH)) {
            // The whole set-aside pair wins over the half of a pair in use,
            // which is a piece of the archive or the template, never the
            // user's only copy.
            for (const QString &a : {volk, volkH})
                if (!Exclui(a)) {
                    registra(QStringLiteral("Não foi possível excluir ") + a);
                    return false;
                }
        }
        // A database missing with its kept copy there gets it back: also
        // the stop between the two renames of a setting aside.
        bool ok = true;
        for (const auto &[atual, guardada] : {std::pair{volk, anterior}, std::pair{volkH, anteriorH}}) {
            if (QFileInfo::exists(atual) || !QFileInfo::exists(guardada))
                continue;
            if (QFile::rename(guardada, atual)) {
                registra(QStringLiteral("Base guardada recolocada: ") + guardada + QStringLiteral(" -> ") + atual);
            } else {
                registra(QStringLiteral("Não foi possível renomear ") + guardada);
                ok = false;
            }
        }
        if (!ok || !ParCompleto(volk, volkH))
            return false;
    }
    if (QFileInfo::exists(emCurso) && !QFileInfo::exists(anterior) && !QFileInfo::exists(anteriorH))
        Exclui(emCurso);
    // The restored files of a restore that stopped before the exchange are
    // only copies of its archive.
    Exclui(pasta + kRestaurada);
    Exclui(pasta + kRestauradaH);
    return true;
}

bool TdmMain::CriaBaseVazia()
{
    auto desfaz = [&] {
        if (QFileInfo::exists(m_pastaBD + kAnterior) && QFileInfo::exists(m_pastaBD + kAnteriorH))
            GuardaBaseAnterior(false);
        else
            ConectaBd();
        return false;
    };
    // The mark comes before the setting aside and goes only when the new
    // base is whole (ConcluiBaseNova) or the user's is back: a stop at any
    // point between leaves the user's base to the next start.
    if (!QFileInfo::exists(m_pastaBD + kBaseNovaEmCurso)) {
        QFile marca(m_pastaBD + kBaseNovaEmCurso);
        if (!marca.open(QIODevice::WriteOnly) || !marca.flush()) {
            GravaLogErro(QStringLiteral("udmMain - CriaBaseVazia - 002 - ") + marca.errorString());
            return false;
        }
        marca.close();
    }
    // The new base keeps the mode of the user's (the owner's alone on a new
    // installation), not the one the template was unpacked with.
    const QFileDevice::Permissions modo = PermissoesBases();
    if (!GuardaBaseAnterior(true)) {
        if (!QFileInfo::exists(m_pastaBD + kAnterior) && !QFileInfo::exists(m_pastaBD + kAnteriorH))
            QFile::remove(m_pastaBD + kBaseNovaEmCurso);
        return desfaz();
    }
    const QString modelo = m_pastaBD + kModelo;
    if (!QFileInfo::exists(modelo)) {
        GravaLogErro(QStringLiteral("udmMain - CriaBaseVazia - 001 - Arquivo não encontrado : ") + modelo);
        return desfaz();
    }
    if (!ProcessaZip(0, modelo, m_pastaBD, QString(), {}) || !NomeExato(m_pastaBD, kVolk)
        || !NomeExato(m_pastaBD, kVolkH) || !QFile::setPermissions(m_pastaBD + kVolk, modo)
        || !QFile::setPermissions(m_pastaBD + kVolkH, modo) || !ConectaBd()) {
        DesconectaBd();
        return desfaz();
    }
    Etapa("new-base");
    return true;
}

QFileDevice::Permissions TdmMain::PermissoesBases() const
{
    const QFileInfo base(m_pastaBD + kVolk);
    return base.exists() ? base.permissions() : (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TdmMain::ConcluiBaseNova()
{
    // The new base is the user's from here on: the mark goes first, then
    // the copies that waited aside.
    if (!Exclui(m_pastaBD + kBaseNovaEmCurso))
        return false;
    Exclui(m_pastaBD + kAnterior);
    Exclui(m_pastaBD + kAnteriorH);
    return true;
}

// ---- work files -----------------------------------------------------------

void TdmMain::ListaTabelasTrabalho(QStringList &lista, bool longa)
{
    lista.clear();
    for (const char *t : kTabelasTrabalho)
        lista << QLatin1String(t);
    if (longa)
        for (const char *t : kTabelasTrabalhoLongas)
            lista << QLatin1String(t);
}

bool TdmMain::ExcluiArquivosTrabalho(const QString &pasta)
{
    const QString base = pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))
                             ? pasta
                             : pasta + QLatin1Char('/');
    // The files of the folder by their names in capitals: a work file is
    // found whatever the case its writer gave it.
    QHash<QString, QStringList> arquivos;
    const QStringList nomes = QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : nomes)
        arquivos[n.toUpper()] << base + n;
    auto exclui = [&](const QString &nome) {
        bool achou = false, ok = true;
        for (const QString &a : arquivos.value(nome)) {
            achou = true;
            ok = QFile::remove(a) && ok;
        }
        return std::pair{achou, ok};
    };

    exclui(QStringLiteral("INFO.TXT"));
    // What an unpacked movement archive carries besides the tables' packets:
    // its control packets, its information text and its protocol.
    for (const char *n : {"CPRAX000.XML", "LPRAX000.XML", "LPRAX035.XML", "TPRAX002.XML", "TRPRAX02.XML"})
        exclui(QLatin1String(n));
    static const QRegularExpression arquivoMovimento(QStringLiteral("^(EXP_)?VOLK[0-9A-Z_]*\\.(TXT|QRP)$"));
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        if (arquivoMovimento.match(it.key()).hasMatch())
            exclui(it.key());
    QStringList tabelas;
    ListaTabelasTrabalho(tabelas, true);
    for (const QString &t : std::as_const(tabelas)) {
        const auto [temDbf, dbfOk] = exclui(t + QStringLiteral(".DBF"));
        if (!dbfOk || (temDbf && !exclui(t + QStringLiteral(".MDX")).second)) {
            GravaLogErro(QStringLiteral("udmMain - ExcluiArquivosTrabalho - 001 - Não foi possível excluir ") + base
                         + t + QStringLiteral(".DBF"));
            return false;
        }
        for (const char *ext : {".XML", ".TXT", ".TMP", ".VOLK", ".VOLKH"})
            exclui(t + QLatin1String(ext));
    }
    return true;
}

void TdmMain::RemoveCopiasParciais(const QString &pasta)
{
    if (pasta.isEmpty())
        return;
    const QDir dir(pasta);
    const QStringList nomes =
        dir.entryList({kCopiaParcial + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &n : nomes) {
        const QString caminho = dir.filePath(n);
        // A folder without its lock is one of a writer that died before it
        // made it, or of an older program; one whose lock is held is being
        // written now.
        const bool semTrava = !QFileInfo::exists(caminho + QLatin1Char('/') + kVivo);
        if (platform::RunLock::heldElsewhere(caminho + QLatin1Char('/') + kVivo))
            continue;
        if (semTrava && QFileInfo(caminho).lastModified().secsTo(QDateTime::currentDateTime()) < 3600)
            continue;
        QDir(caminho).removeRecursively();
    }
}
