/*
 * Updates one reference base from an archive picked by the user, and registers the import routines
 * that do the loading. AtualizaArquivoReferencia drives the sequence: choose, unpack into a
 * temporary folder, validate, confirm, then run the process dialog with dmMov pointed at that
 * folder. Validation splits by code: the list bases are checked as a set of files, the others by a
 * single file. RegistraRotinasReferencia must have run before an update, as it ties each code to
 * its import and to its menu routine.
 */
#include "uAtualizaArquivoReferencia.h"

#include "uCriptografia.h"
#include "uDialogosArquivo.h"
#include "uDlgExecProcessos.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFabricaJanelas.h"
#include "uFuncoes.h"
#include "uMainVolk.h"
#include "uRotinasProcesso.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kBaixeNovamente = QStringLiteral("Favor baixar novamente o arquivo do site.");

// Without a name the warning speaks of a damaged file in general; callers leave it empty for files
// whose name the user is not to be shown. The "\r" marks are the line breaks of the message.
QString AvisoDanificado(const QString &arquivo = QString())
{
    return kAtencao
           + (arquivo.isEmpty() ? QStringLiteral("Arquivo danificado.\r")
                                : QStringLiteral("Arquivo \"") + arquivo + QStringLiteral("\" danificado.\r"))
           + kBaixeNovamente;
}

// One file of a list set: its name, whether its signature warning names
// it, and the name its competence warning uses (none: no header check).
struct TArquivoLista {
    QString nome;
    bool nomeNoAviso;
    const char *nomeCompetencia;
};

// The files a list base needs together, under the code that selects them. arquivoData names the
// file whose modification time stands for the whole set in the confirmation.
struct TConjuntoLista {
    int codigo;
    QList<TArquivoLista> arquivos; // in the order of the signature check
    QString arquivoData;
};

// Built anew on each call because the first file name of set 5002000 contains the state: with uf
// "SP" it is CNS_Prof_SP.TXT. Names may differ in letter case from those in the folder, and
// arquivoData from its own entry in the list, since Caminho looks them up without regard to case.
QList<TConjuntoLista> ConjuntosLista(const QString &uf)
{
    return {
        {5002000,
         {{QStringLiteral("CNS_Prof_") + uf + QStringLiteral(".TXT"), true, "CNS de Profissional Brasil"},
          {QStringLiteral("PROF168HORAS.TXT"), true, "Profissionais CHS superior a 168hs"},
          {QStringLiteral("PROFMAISDOISVINC.TXT"), true, "Profissionais com mais de 2 vínculos públicos"},
          // Its header takes no part in the competence check.
          {QStringLiteral("PROFCOMDOISVINC.TXT"), true, nullptr},
          {QStringLiteral("PROFAUT5ESTABBRASIL.TXT"), true, "Profissionais com mais de 5 vínculos privados"},
          {QStringLiteral("PROFESF3ESTABBRASIL.TXT"), true, "Profissionais ESF em mais de 3 estabelecimentos"},
          {QStringLiteral("MAISMEDVOLKBRASILNOVO.TXT"), true,
           "VOLK X Critério de Lotação dos Profissionais Mais Médicos"},
          {QStringLiteral("MAISMEDPROFBRASIL.TXT"), true, "Profissionais Mais Médicos"},
          {QStringLiteral("PROVABBRASIL.TXT"), true, "Profissionais PROVAB"},
          {QStringLiteral("REGCRMBRASIL.TXT"), true, "CRM de Profissionais"},
          {QStringLiteral("SOLICDESLIGPROFBRASIL.TXT"), true, "Solicitação de Desligamento de Profissionais"}},
         QStringLiteral("PROF168HORAS.TXT")},
        {5002100,
         {{QStringLiteral("EQUIPESVALIDASBRASIL.TXT"), true, "Equipes Válidas Brasil"},
          {QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"), true, "Profissionais Equipes Brasil"},
          {QStringLiteral("MUNCONSORCIO.TXT"), false, "Municípios Sede e Consorciados - NASF Intermunicipal"}},
         QStringLiteral("EQUIPESVALIDASBRASIL.TXT")},
        {5002200,
         {{QStringLiteral("TERMOSADESAOVOLK.TXT"), false, "Adesão a Prog/Proj Saúde Brasil"},
          {QStringLiteral("GESTAOMETASVOLK.TXT"), false, "Contrato de Gestão/Metas Brasil"},
          {QStringLiteral("INCVOLK.TXT"), false, "Incentivos Brasil"},
          {QStringLiteral("HABVOLK.TXT"), false, "Habilitações Brasil"},
          {QStringLiteral("REGVOLK.TXT"), false, "Regras Contratuais Brasil"}},
         QStringLiteral("TERMOSADESAOVOLK.TXT")},
        {5002300,
         {{QStringLiteral("BASESDESCENTRALIZADASBRASIL.TXT"), false, "Bases descentralizadas Brasil"},
          {QStringLiteral("SAMU192BRASIL.TXT"), false, "SAMU 192 Brasil"}},
         QStringLiteral("Samu192Brasil.TXT")},
    };
}

// The file of the folder whatever the case of its name; the name in the
// folder when there is none (which then fails its checks).
QString Caminho(const QString &pasta, const QString &nome)
{
    const QString achado = ArquivoSemCaixa(pasta, nome);
    return achado.isEmpty() ? QDir(pasta).filePath(nome) : achado;
}

// The layout matters to the confirmation, which cuts the text by position: the first 10 characters
// are the day and the 5 from position 11 the hour and minute. A missing file gives an empty text.
QString DataHoraArquivo(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() ? info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QByteArray PrimeiraLinha(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray linha = f.readLine();
    // Handles the three line endings. readLine stops at "\n", so in a file that ends its lines
    // with "\r" alone it returns far more than one line, and the cut at the first "\r" left brings
    // that back to the header: "A\rB\r" gives "A". A file that cannot be opened gives an empty
    // header.
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    const qsizetype cr = linha.indexOf('\r');
    return cr >= 0 ? linha.left(cr) : linha;
}

// The codes that are validated as a set and that, once loaded, call for the reminder to check the
// database again.
bool EhLista(int codigo)
{
    return codigo >= 5002000 && codigo <= 5002300;
}

int Mensagem(int tipo, const QString &texto)
{
    return TfrmDlgPadrao::MensagemPadrao(tipo, texto);
}

} // namespace

// Runs three passes over the set, each stopping at the first failure: signatures of all files,
// then the header competences, then the stamps. The order means that headers are read only after
// every signature has verified. dataHora is filled on success alone, and aviso is empty unless a
// check failed.
bool ValidaArquivosLista(int codigo, const QString &pasta, QString &dataHora, QString &aviso)
{
    aviso.clear();
    if (!EhLista(codigo))
        return true;
    QString uf, competencia, competenciaFormatada;
    // Without dmConsultas the state and the competences stay empty, so a file whose header carries
    // a competence is then refused.
    if (dmConsultas) {
        dmConsultas->RetornaUfGestor(uf);
        dmConsultas->BuscaCompetenciaAtual(false, competencia);
        dmConsultas->BuscaCompetenciaAtual(true, competenciaFormatada);
    }
    for (const TConjuntoLista &conjunto : ConjuntosLista(uf)) {
        if (conjunto.codigo != codigo)
            continue;
        for (const TArquivoLista &a : conjunto.arquivos) {
            if (!VerificaAssinaturaArquivo(Caminho(pasta, a.nome))) {
                // The flag decides whether the user reads which file failed or just that the
                // archive is damaged.
                aviso = AvisoDanificado(a.nomeNoAviso ? a.nome : QString());
                return false;
            }
        }
        QList<QByteArray> carimbos;
        for (const TArquivoLista &a : conjunto.arquivos) {
            if (!a.nomeCompetencia)
                continue;
            const QByteArray cabecalho = PrimeiraLinha(Caminho(pasta, a.nome));
            // The header begins with six characters of competence, year first. The warning turns
            // them round to month/year: characters 123456 would be shown as 56/1234. Both sides
            // must have the same form, so the unformatted competence is compared and the formatted
            // one is kept for the message.
            const QString cmpt = QString::fromLatin1(cabecalho.left(6)).toUpper();
            if (cmpt != competencia) {
                aviso = kAtencao + QStringLiteral("O arquivo de \"") + QString::fromUtf8(a.nomeCompetencia)
                        + QStringLiteral("\" é da competência : ") + cmpt.mid(4, 2) + QLatin1Char('/') + cmpt.left(4)
                        + QLatin1Char('\r') + QStringLiteral(" e a base local está na competência : ")
                        + competenciaFormatada + QStringLiteral(". Favor verificar.");
                return false;
            }
            // The 14 characters after the competence are the stamp. Files without a competence
            // name were skipped above, so they take no part in this comparison either.
            carimbos << cabecalho.mid(6, 14);
        }
        // Comparing with the first stamp is enough to prove them all equal. A difference means
        // that files of separate generations were mixed in one folder, even if their competences
        // agree.
        for (const QByteArray &carimbo : std::as_const(carimbos)) {
            if (carimbo != carimbos.first()) {
                aviso = kAtencao + QStringLiteral("Arquivo inválido.\r") + kBaixeNovamente;
                return false;
            }
        }
        dataHora = DataHoraArquivo(Caminho(pasta, conjunto.arquivoData));
        return true;
    }
    return true;
}

bool ValidaArquivoUnico(int codigo, const QString &pasta, const QString &arquivo, QString &dataHora,
                        QString &aviso)
{
    aviso.clear();
    const QString caminho = Caminho(pasta, arquivo);
    // The postal-code file carries no signature; every other one must, and a
    // missing file does not verify.
    if (codigo != 5002400 && !VerificaAssinaturaArquivo(caminho)) {
        aviso = AvisoDanificado();
        return false;
    }
    dataHora = DataHoraArquivo(caminho);
    return true;
}

// Runs on the interface thread from start to end and returns early when the user gives up or a
// check fails. The temporary folder lives in a local object, so each return removes it.
void AtualizaArquivoReferencia(QWidget *dono, int codigo, const QString &titulo, const QString &arquivo,
                               const QString &mascara, const QString &arquivoTexto)
{
    const QString escolhido =
        AbreArquivoDialogo(dono, QStringLiteral("Selecione o arquivo ") + titulo,
                           QStringLiteral("Arquivo ") + titulo + QStringLiteral(" ( ") + arquivo
                               + QStringLiteral(" ) | ") + mascara,
                           QString());
    // An empty name means that nothing was chosen; no label has been shown yet, so there is
    // nothing to undo.
    if (escolhido.isEmpty())
        return;

    QLabel *lbl = frmMainVolk ? frmMainVolk->lblDescompactacao : nullptr;
    // The label belongs to the main window and may not exist. The exits after unpacking call this
    // before they open a message, so the wait text does not stay behind it.
    auto escondeLabel = [lbl] {
        if (lbl) {
            lbl->clear();
            lbl->setVisible(false);
        }
    };
    if (lbl) {
        lbl->setText(QStringLiteral("Aguarde, descompactando e validando os arquivos..."));
        lbl->setVisible(true);
    }
    // Lets the label be painted now; unpacking and validating do not return to the event loop.
    QCoreApplication::processEvents();

    // Each archive goes into an empty folder of its own, so that no file of
    // an earlier archive is ever loaded in place of one this archive lacks;
    // the folder goes when the update ends.
    const QString base = dmMain ? dmMain->RetornaPastaTemporaria() : PastaTemporaria();
    QDir().mkpath(base);
    // The X characters are replaced to make a unique name. The object must outlive the import
    // below, because its destructor deletes the folder with the files being read.
    QTemporaryDir pasta(QDir(base).filePath(QStringLiteral("referencia-XXXXXX")));
    // The tests run from left to right, so ProcessaZip is called only with a valid folder and an
    // existing dmMain. All these failures share one message.
    if (!pasta.isValid() || !dmMain || !dmMain->ProcessaZip(0, escolhido, pasta.path(), QString(), {})) {
        escondeLabel();
        Mensagem(TfrmDlgPadrao::MsgAviso, kAtencao + QStringLiteral("Erro ao descompactar o arquivo ") + titulo
                                              + QLatin1Char('\r') + kBaixeNovamente);
        return;
    }

    QString dataHora, aviso;
    const bool valido = EhLista(codigo) ? ValidaArquivosLista(codigo, pasta.path(), dataHora, aviso)
                                        : ValidaArquivoUnico(codigo, pasta.path(), arquivoTexto, dataHora, aviso);
    if (!valido) {
        escondeLabel();
        Mensagem(TfrmDlgPadrao::MsgAviso, aviso);
        return;
    }
    escondeLabel();
    // Nothing has been written to the base up to here, so any answer but mrOk leaves it as it was.
    if (Mensagem(TfrmDlgPadrao::MsgPergunta, QStringLiteral("Você está prestes a carregar o arquivo : ") + titulo
                                                 + QStringLiteral("\r\rGerado em ") + dataHora.left(10)
                                                 + QStringLiteral(" às ") + dataHora.mid(11, 5)
                                                 + QStringLiteral("\r\rDeseja prosseguir ?"))
        != mrOk)
        return;

    QCoreApplication::processEvents();
    // The import reads this archive's folder and nothing else.
    const QString pastaAnterior = dmMov ? dmMov->PastaTrabalho() : QString();
    // The working folder is shared state of dmMov. It is put back after exec, since this one is
    // deleted when the function ends and a later routine would otherwise look in a folder that no
    // longer exists.
    if (dmMov)
        dmMov->DefinePastaTrabalho(pasta.path() + QLatin1Char('/'));
    auto processo = std::make_unique<TfrmDlgExecProcessos>(dono);
    processo->PreparaProcesso(codigo, QStringLiteral("Atualização do Arquivo : ") + titulo, QString(), QString(),
                              QString());
    const int resultado = processo->exec();
    if (dmMov)
        dmMov->DefinePastaTrabalho(pastaAnterior);
    // Two results are told apart: mrOk says how the dialog was closed, ProcessoConcluido whether
    // the work succeeded. A dialog closed in another way shows no message here.
    if (resultado == mrOk) {
        if (processo->ProcessoConcluido())
            processo->MensagemPadrao(TfrmDlgPadrao::MsgInformacao,
                                     QStringLiteral("Arquivo ") + titulo + QStringLiteral(" atualizado com sucesso. ")
                                         + (EhLista(codigo)
                                                ? QStringLiteral("\r\rATENÇÃO : Será necessário consistir a base de dados.")
                                                : QString()));
        else
            processo->MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("Erro ao atualizar o arquivo ") + titulo);
    }
}

void RegistraRotinasReferencia()
{
    using TImporta = bool (TdmMov::*)(QLabel *, QProgressBar *, QProgressBar *, bool);
    // The imports in this table share one signature, which lets the loop register them alike; a
    // routine with other parameters has to be registered on its own, as the postal codes are
    // below.
    const struct {
        int codigo;
        TImporta rotina;
    } importacoes[] = {
        {5002000, &TdmMov::ImportaListasProfissionais}, {5002100, &TdmMov::ImportaListasEquipes},
        {5002200, &TdmMov::ImportaListasAdesao},        {5002600, &TdmMov::ImportarMunicipiosBrasil},
        {5002800, &TdmMov::ImportarNatureza_Juridica},
        {5002300, &TdmMov::ImportaListasBases},         {5002500, &TdmMov::ImportarVOLKValidos},
        {5002700, &TdmMov::ImportarTerceirosBrasil},    {5002900, &TdmMov::ImportarCertificadoHospEnsino},
        {5003000, &TdmMov::ImportarHospFilantrop},      {5003100, &TdmMov::ImportarCooperativasBrasil},
        {5003200, &TdmMov::ImportarEstabNotificantes},  {5003300, &TdmMov::ImportarGerenteAdminContrato},
    };
    for (const auto &i : importacoes) {
        // The pointer is copied into the lambda because the table is local and gone by the time
        // the routine runs. dmMov is tested at that moment too, not at registration, so it may be
        // created later.
        const TImporta rotina = i.rotina;
        RegistraRotinaProcesso(i.codigo, [rotina](TExecucaoProcesso &e) {
            return dmMov && (dmMov->*rotina)(e.lblInfo1, e.Gauge1, e.Gauge2, true);
        });
        RegistraRotina(i.codigo, QStringLiteral("AtualizaArquivoReferencia"),
                       [](int codigo, const QStringList &a) {
                           // The menu passes title, archive name, dialog mask and file to check,
                           // in this order. value() gives an empty text for an argument left out.
                           AtualizaArquivoReferencia(frmMainVolk, codigo, a.value(0), a.value(1), a.value(2),
                                                     a.value(3));
                           // Returned whatever the outcome of the update, which has already told
                           // the user its result.
                           return true;
                       });
    }
    // The postal codes take the label alone.
    RegistraRotinaProcesso(5002400, [](TExecucaoProcesso &e) { return dmMov && dmMov->AtualizaTabelaCEP(e.lblInfo1); });
    // Same menu routine as in the loop, repeated because this code is not in the table.
    RegistraRotina(5002400, QStringLiteral("AtualizaArquivoReferencia"), [](int codigo, const QStringList &a) {
        AtualizaArquivoReferencia(frmMainVolk, codigo, a.value(0), a.value(1), a.value(2), a.value(3));
        return true;
    });
}
