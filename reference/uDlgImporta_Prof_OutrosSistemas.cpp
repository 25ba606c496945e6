/*
 * Imports professionals and their links from a zip produced by another system. Choosing the file
 * unpacks it into a temporary folder and finds the text file named after the zip; the import
 * button then hands that file to dmMov and writes the reports. The two steps share m_pasta and
 * m_arquivoTexto, and an import starts only when both are set and the file still exists. One time
 * stamp, m_dataHora, ties the import to its reports.
 */
#include "uDlgImporta_Prof_OutrosSistemas.h"

#include "uCaixasImportacao.h"
#include "uDmMain.h"
#include "uDmMov.h"
#include "uFuncoes.h"
#include "uImprimeRl.h"
#include "uRlInconsistImportaOutrosSistemas.h"
#include "uRlProfissionaisImportaOutrosSistemas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");

// Holds the replacement for the file dialog, shared by every instance of this window. Being a
// local static, it is built on first use, whatever the order in which other globals are set up.
TfrmDlgImporta_Prof_OutrosSistemas::TEscolheArquivo &Escolha()
{
    static TfrmDlgImporta_Prof_OutrosSistemas::TEscolheArquivo escolha;
    return escolha;
}

// The work folder of the movement module, for the length of one import.
class PastaTrabalho {
public:
    // The previous folder is saved in the initializer list, before the body sets the new one.
    // dmMov must exist for the object's whole life.
    explicit PastaTrabalho(const QString &pasta) : m_anterior(dmMov->PastaTrabalho())
    {
        dmMov->DefinePastaTrabalho(pasta);
    }
    // Restoring in the destructor puts the old folder back however the scope is left, an exception
    // included.
    ~PastaTrabalho() { dmMov->DefinePastaTrabalho(m_anterior); }

private:
    QString m_anterior;
};

} // namespace

// Stays in force for all later choices. Passing an empty function brings back the Qt file dialog.
void TfrmDlgImporta_Prof_OutrosSistemas::DefineEscolhaArquivo(TEscolheArquivo escolha)
{
    Escolha() = std::move(escolha);
}

TfrmDlgImporta_Prof_OutrosSistemas::TfrmDlgImporta_Prof_OutrosSistemas(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgImporta_Prof_OutrosSistemas"));
    setWindowTitle(QStringLiteral("Importador de Profissionais e Vínculos de Outros Sistemas"));
    auto *layout = new QVBoxLayout(paCliente);

    Memo1 = AdicionaCaixaAviso(paCliente, layout);
    Memo1->setPlainText(QStringList{
        QStringLiteral("ATENÇÃO :"),
        QStringLiteral("        Essa rotina irá importar todos os profissionais existentes no arquivo,"),
        QStringLiteral("        fazendo a atualização dos profissionais e vínculos já existentes na "),
        QStringLiteral("        sua base de dados e a inclusão dos novos profissionais e vínculos."),
        QString(),
        QStringLiteral("        Este procedimento poderá levar, dependendo do perfil do computador"),
        QStringLiteral("        e também do número de Profissionais e vínculos do arquivo, alguns "),
        QStringLiteral("        minutos ou até mesmo algumas horas. Portanto, aguarde sua finali-"),
        QStringLiteral("        zação."),
        QString(),
        QStringLiteral("Obs.: Mesmo que o visualizador de processos do sistema operacional"),
        QStringLiteral("         esteja sinalizando como NÃO RESPONDENDO, pedimos que"),
        QStringLiteral("         aguarde,  pois o processo irá até o final. A INTERRUPÇÃO deste "),
        QStringLiteral("         processo poderá levar à PERDA TOTAL do banco de dados.")}
                            .join(QLatin1Char('\n')));
    Memo1->setMinimumHeight(230);

    auto *GroupBox1 = new QGroupBox(QStringLiteral("Arquivo"), paCliente);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *la = new QHBoxLayout(GroupBox1);
    edtNmArquivo = new QLineEdit(GroupBox1);
    edtNmArquivo->setObjectName(QStringLiteral("edtNmArquivo"));
    // Read-only, so the path changes only through btnPesqArquivoClick, which keeps it in step with
    // m_arquivoTexto.
    edtNmArquivo->setReadOnly(true);
    btnPesqArquivo = new QPushButton(QStringLiteral("Pesquisar"), GroupBox1);
    btnPesqArquivo->setObjectName(QStringLiteral("btnPesqArquivo"));
    la->addWidget(edtNmArquivo, 1);
    la->addWidget(btnPesqArquivo);
    layout->addWidget(GroupBox1);

    const TCaixaStatus status = AdicionaCaixaStatus(paCliente, layout, QStringLiteral("GroupBox3"));
    lblInfo1 = status.lblInfo1;
    Gauge1 = status.Gauge1;
    Animate1 = new QLabel(status.caixa);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->hide();
    status.linhas->addWidget(Animate1);

    // The writer of a file of this layout is not offered to users: the
    // button that runs it stays hidden.
    btnGerarTxt = new QPushButton(QStringLiteral("Gerar TXT"), paBtns);
    btnGerarTxt->setObjectName(QStringLiteral("btnGerarTxt"));
    btnGerarTxt->hide();

    suiBtnGravar->setText(QStringLiteral("Importar"));
    paOkCancel->show();
    resize(560, 520);

    connect(btnPesqArquivo, &QPushButton::clicked, this, [this] { btnPesqArquivoClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnGerarTxt, &QPushButton::clicked, this, [this] { btnGerarTxtClick(); });
}

TfrmDlgImporta_Prof_OutrosSistemas::~TfrmDlgImporta_Prof_OutrosSistemas() = default;

void TfrmDlgImporta_Prof_OutrosSistemas::btnGerarTxtClick()
{
    if (dmMov)
        dmMov->GeraArquivoOutrosSistemas();
}

void TfrmDlgImporta_Prof_OutrosSistemas::btnPesqArquivoClick()
{
    // Both are cleared before the question, so a cancelled choice leaves nothing selected and
    // suiBtnGravarClick refuses to run.
    edtNmArquivo->clear();
    m_arquivoTexto.clear();
    QString caminho;
    if (Escolha())
        caminho = Escolha()(this);
    else
        caminho = QFileDialog::getOpenFileName(this,
                                               QStringLiteral("Importação de Profissionais e Vínculos de Outros Sistemas"),
                                               QString(), QStringLiteral("Arquivo Prof ( Prof_Outros_Sist.zip ) (Prof_Outros_Sist*.zip)"));
    if (caminho.isEmpty())
        return;
    // Upper case is for display only. The unpacking below uses caminho as chosen, which matters
    // where file names are case-sensitive.
    edtNmArquivo->setText(caminho.toUpper());
    const QString nome = QFileInfo(caminho).fileName();
    // The name is cut at its first dot, not its last: in "Prof_Outros_Sist.v2.zip" the dot is at
    // 16, the first 17 characters are kept and the expected name is "Prof_Outros_Sist.txt". A name
    // with no dot gets one added before "txt".
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    const QString esperado = (ponto < 0 ? nome + QLatin1Char('.') : nome.left(ponto + 1)) + QStringLiteral("txt");

    // A folder of its own, empty, for each archive: nothing another archive
    // left behind can stand in for its text file.
    m_pasta = std::make_unique<QTemporaryDir>(QDir(PastaTemporaria()).filePath(QStringLiteral("ProfOutrosSist-XXXXXX")));
    // isValid is tested first, so nothing is unpacked when the folder could not be created. On
    // failure the field and the folder are both dropped, which leaves the dialog as if no file had
    // been chosen.
    if (!m_pasta->isValid() || !dmMain->ProcessaZip(0, caminho, m_pasta->path(), QString(), {})) {
        MensagemSimples(kAtencao + QStringLiteral("Arquivo de Profissionais e Vínculos de Outros Sistemas inválido."));
        edtNmArquivo->clear();
        m_pasta.reset();
        return;
    }
    // The name is compared as the system's file names are: whatever its case.
    const QStringList arquivos = QDir(m_pasta->path()).entryList(QDir::Files);
    // Keeps the name as it is on disk rather than the expected one, so that it can be opened later
    // even where case matters. If two names differ only in case, the last one listed is taken.
    for (const QString &a : arquivos)
        if (a.compare(esperado, Qt::CaseInsensitive) == 0)
            m_arquivoTexto = a;
    if (m_arquivoTexto.isEmpty()) {
        MensagemSimples(kAtencao + QStringLiteral("Nome do Arquivo \".TXT\" difere do nome do Arquivo \".ZIP\". Favor verificar."));
        edtNmArquivo->clear();
        m_pasta.reset();
    }
}

// Builds one report, saves it to the backup folder, prints from the saved file and returns its
// path, or an empty string when saving failed. TRelatorio must be default-constructible and offer
// DefineOpcoesRl. m_dataHora must be set beforehand, since it goes into the file name: 5 March
// 2024 at 14:07:09 gives "05032024140709" between the prefix and ".qrp".
template <class TRelatorio>
QString TfrmDlgImporta_Prof_OutrosSistemas::GeraRelatorio(const QString &prefixo, const QString &texto)
{
    const QString nome = prefixo + m_dataHora.toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".qrp");
    // The two parts are joined without a separator, so the backup folder must come with its
    // closing slash.
    const QString arquivo = dmMain->RetornaPastaBackup() + nome;
    lblInfo1->setText(texto + nome);
    // Shows the waiting text before the report is generated, which keeps the thread busy.
    QCoreApplication::processEvents();
    bool salvo = false;
    {
        // The inner scope destroys the report before ReiniciaConsulta runs and before the saved
        // file is printed.
        TRelatorio rl;
        rl.DefineOpcoesRl(arquivo, m_dataHora);
        salvo = GravaRlArquivo(rl, arquivo);
    }
    dmMain->ReiniciaConsulta(false);
    lblInfo1->clear();
    if (!salvo)
        return QString();
    ImprimeRlArquivo(arquivo);
    return arquivo;
}

void TfrmDlgImporta_Prof_OutrosSistemas::suiBtnGravarClick()
{
    // Paths of an earlier run are forgotten first, so an empty one afterwards means that this run
    // produced no such report.
    m_rlInconsistencias.clear();
    m_rlProfissionais.clear();
    // The file is looked for again because time may have passed since it was unpacked, and a
    // temporary folder can be emptied in the meantime.
    if (edtNmArquivo->text().isEmpty() || !m_pasta || m_arquivoTexto.isEmpty()
        || !QFileInfo::exists(QDir(m_pasta->path()).filePath(m_arquivoTexto))) {
        MensagemPadrao(MsgAviso,
                       kAtencao + QStringLiteral("Primeiro selecione o arquivo de Profissionais e Vínculos de Outros Sistemas"));
        return;
    }
    // Disabled before events are processed, so a second press waiting in the queue cannot start
    // another import.
    suiBtnGravar->setEnabled(false);
    QCoreApplication::processEvents();
    dmMov->DefineJanelaPai(this);
    m_dataHora = QDateTime::currentDateTime();
    // Drops the milliseconds: 14:07:09.583 becomes 14:07:09.000. The import, both reports and
    // their file names then all carry the same whole second.
    m_dataHora.setTime(QTime(m_dataHora.time().hour(), m_dataHora.time().minute(), m_dataHora.time().second()));
    int profLidos = 0, profGravados = 0, vincLidos = 0, vincGravados = 0;
    bool ok = false;
    {
        // The import gets only a file name, so the work folder has to point to the unpacked
        // archive. The block ends right after the call, and the earlier folder is back before any
        // message or report.
        PastaTrabalho pasta(m_pasta->path());
        ok = dmMov->ImportaProfissionaisOutrosSistemas(m_arquivoTexto, Gauge1, m_dataHora, profLidos, profGravados,
                                                       vincLidos, vincGravados, lblInfo1);
    }
    if (ok) {
        // Success needs both pairs to match. With 120 professionals and 300 links read but 118 and
        // 297 saved, the message gives 118 and 297 out of "120/300".
        if (profLidos == profGravados && vincLidos == vincGravados) {
            MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Profissionais e Vínculos de outros sistemas importados com sucesso"));
        } else {
            MensagemPadrao(MsgAviso, kAtencao + QStringLiteral("Somente ") + QString::number(profGravados)
                                         + QStringLiteral("  Profissionais e ") + QString::number(vincGravados)
                                         + QStringLiteral("  Vínculos foram importados de um total de : ")
                                         + QString::number(profLidos) + QLatin1Char('/') + QString::number(vincLidos));
            dmMain->GravaCPRAX000_DtUltAtuSistema_FlExigirRozorovencia(true);
            // Only a partial import gets this report; after a full one or a failed one
            // m_rlInconsistencias stays empty.
            m_rlInconsistencias = GeraRelatorio<TfrmRlInconsistImportaOutrosSistemas>(
                QStringLiteral("Rel_Inconsistencias_ImpOutrosSistemas_"),
                QStringLiteral("Aguarde... Gerando e Gravando Relatório de Inconsistências => "));
        }
    } else {
        QString mensagem = kAtencao + QStringLiteral("Erro ao importar Profissionais e Vínculos de outros sistemas");
        // A base that could not be put back is neither the old one nor the
        // imported one: say so, with the backup that still holds the old.
        if (!dmMov->ErroRestauracao().isEmpty())
            mensagem += QStringLiteral("\r\rA cópia de segurança não pôde ser restaurada: ") + dmMov->ErroRestauracao()
                        + QStringLiteral("\rA base de dados não voltou ao estado anterior à importação.")
                        + QStringLiteral("\rCópia de segurança: ") + dmMov->ArquivoBackup();
        MensagemPadrao(MsgAviso, mensagem);
    }
    // Placed after the branches, so it is made whatever the import returned.
    m_rlProfissionais = GeraRelatorio<TfrmRlProfissionaisImportaOutrosSistemas>(
        QStringLiteral("Rel_Profissionais_ImpOutrosSistemas_"),
        QStringLiteral("Aguarde... Gerando e Gravando Relatório de Profissionais / Vínculos Importados => "));
    Animate1->hide();
    suiBtnGravar->setEnabled(true);
    // mrOk tells the caller that the run came to its end, not that it succeeded: a failed import
    // closes the dialog with the same code.
    done(mrOk);
}
