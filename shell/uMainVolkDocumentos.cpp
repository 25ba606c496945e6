// The Documentos menu and the outside programs: the documents that ship
// with the program, most of them packed one per zip in the documents
// folder, are unpacked there each time they are asked for, offered in a
// file dialog and opened with the desktop's program for their type (which
// stands for the word processor, the spreadsheet and the PDF reader); the
// two Java tools start through the Java runtime on the PATH.
#include "uMainVolk.h"

#include "uDialogosArquivo.h"
#include "uDlgPadrao.h"
#include "uDmMain.h"

#include "Folders.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <zip.h>

#include <memory>

namespace {

QString PastaDocumentos()
{
    return dmMain ? dmMain->RetornaPastaDocumentos() : QString();
}

// The desktop's program for the file's type opens it; the program is
// handed the file's name as NomeCurtoArquivo gives it.
void AbreComPrograma(const QString &arquivo)
{
    QString nome;
    NomeCurtoArquivo(arquivo, nome);
    if (nome.isEmpty())
        nome = arquivo;
    // A missing program or document is the desktop's to report.
    QDesktopServices::openUrl(QUrl::fromLocalFile(nome));
}

// Writes one entry of the open archive as `destino`, whole or not at all.
bool ExtraiEntrada(zip_t *za, zip_uint64_t indice, const QString &destino)
{
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entrada(zip_fopen_index(za, indice, 0), &zip_fclose);
    if (!entrada)
        return false;
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    char buffer[65536];
    zip_int64_t lidos = 0;
    while ((lidos = zip_fread(entrada.get(), buffer, sizeof buffer)) > 0) {
        if (saida.write(buffer, lidos) != lidos) {
            saida.cancelWriting();
            return false;
        }
    }
    if (lidos < 0) {
        saida.cancelWriting();
        return false;
    }
    return saida.commit();
}

// One item of Documentos: the zip unpacked first (none: nothing to
// unpack), its mask, the dialog's title, its mask or filter and the program.
enum class TPrograma { Documento, Pdf, Planilha };
struct TItemDocumento {
    const char *item;
    const char *zip;
    const char *mascaraZip;
    const char *titulo;
    const char *mascara;
    TPrograma programa;
};

const TItemDocumento kDocumentos[] = {
    {"mnuDocLeiaMe", "leia_me.zip", "*.pdf", "Leia_me", "leia_me.pdf", TPrograma::Pdf},
    {"mnuDocIne", "CODIGO_IDENTIFICADOR_NACIONAL_DE_EQUIPE_NO_ZARVO.zip", "*.doc",
     "Código Identificador Nacional de Equipe no ZARVO (INE)", "CODIGO_IDENTIFICADOR_NACIONAL_DE_EQUIPE_NO_ZARVO.doc",
     TPrograma::Documento},
    {"mnuDocTxtDefinitivo", "TXT_Definitivo_para_processamento_na_Base_Nacional.zip", "*.pdf",
     "TXT Definitivo para processamento na Base Nacional", "TXT_Definitivo_para_processamento_na_Base_Nacional.pdf",
     TPrograma::Pdf},
    {"mnuDocNtGerencia", "NT_Cadastro_Gerencia_Admin_Terceiro.zip", "*.doc",
     "NT Cadastro Gerencia/Administração (Terceiro)", "NT_Cadastro_Gerencia_Admin_Terceiro.doc", TPrograma::Documento},
    {"mnuDocNtConsorcios", "NT_32_2013_Consorcios.zip", "*.doc", "NT 32-2013 Consórcios", "NT_32_2013_Consorcios.doc",
     TPrograma::Documento},
    {"mnuDocFichas", "Fichas Completas.zip", "*.pdf", "Ficha de Preenchimento ZARVO", "*.pdf", TPrograma::Pdf},
    {"mnuDocLayoutAplicacao", "Caderno_Layout_de_Arquivos_Aplicação_ZARVO.zip", "*.doc",
     "Caderno de Layout de Arquivos (Aplicação)", "Caderno_Layout_de_Arquivos_Aplicação_ZARVO_*.doc",
     TPrograma::Documento},
    {"mnuDocLayoutOutros", "Caderno_Layout_de_Arquivos_Outros_ZARVO_V1.0.zip", "*.doc",
     "Caderno de Layout de Arquivos (Outros)", "Caderno_Layout_de_Arquivos_Outros_ZARVO_V1.0.doc",
     TPrograma::Documento},
    {"mnuDocLayoutTxt", "Caderno_Layout_Arquivo_TXT_ZOQ_QAJ_ZIFT_YEQ.zip", "*.doc",
     "Caderno Layout Arquivo TXT ZOQ/QAJ/ZIFT/YEQ", "Caderno_Layout_Arquivo_TXT_ZOQ_QAJ_ZIFT_YEQ.doc",
     TPrograma::Documento},
    {"mnuDocLayoutXml", "Caderno_Layout_Arquivo_XML_ZARVO_V4.2.zip", "*.docx", "Caderno Layout Arquivo XML",
     "Caderno_Layout_Arquivo_XML_ZARVO_V4.2.docx", TPrograma::Documento},
    {"mnuDocLayoutProfOutros", "Caderno_Layout_Geração_ArqTXT_Prof_Outros_Sist_V10.zip", "*.doc*",
     "Caderno Layout para Geração Arquivo TXT de Prof Outros Sistemas",
     "Caderno_Layout_Geração_ArqTXT_Prof_Outros_Sist_V10.docx", TPrograma::Documento},
    {"mnuDocDicionario", "DICIONARIO_DE_DADOS.zip", "*.doc*", "Dicionário de Dados", "DICIONARIO_DE_DADOS*.doc*",
     TPrograma::Documento},
    {"mnuDocDominios", "ZARVO_Domínios.zip", "*.xls", "Tabelas de Domínios",
     "Arquivos de Mensagens ( xls )|ZARVO_Domínios.xls", TPrograma::Planilha},
    {"mnuDocGlossarioCriticas", nullptr, nullptr, "Glossário de Críticas",
     "Glossário Zarvo( xls )|GLOSSARIO_ZARVO_Geral.xls", TPrograma::Planilha},
    {"mnuDocRegrasContratuais", nullptr, nullptr, "Tabela de Compatibilidade de Regras Contratuais",
     "Tabela de Compatibilidade de Regras Contratuais ( xls )|Tabela_Compatibilidade_Regras_Contratuais.xlsx",
     TPrograma::Planilha},
    {"mnuDocManualInstalacao", "Manual_Instalação_ZARVO.zip", "*.doc", "Manual de Instalação do ZARVO e ZARVO em Rede",
     "Manual_Instalação_ZARVO.doc", TPrograma::Documento},
};

} // namespace

// The message of a document whose zip this installation does not hold:
// which document, where it was looked for and what the user can do.
QString DocumentoNaoInstalado(const QString &caminho, const QString &zip, const QString &pasta, const QString &titulo)
{
    QString texto = QStringLiteral("O arquivo : ") + QDir::toNativeSeparators(caminho)
                    + QStringLiteral(" não foi encontrado.");
    if (!titulo.isEmpty())
        texto += QStringLiteral("\r\rO documento \"") + titulo
                 + QStringLiteral("\" não está instalado nesta estação.");
    texto += QStringLiteral("\rPara consultá-lo, copie o arquivo \"") + zip + QStringLiteral("\" para a pasta ")
             + QDir::toNativeSeparators(pasta) + QStringLiteral(" e escolha o item de novo.");
    return texto;
}

bool TfrmMainVolk::DescompactaDocumento(const QString &Zip, const QString &Mascara, const QString &Titulo)
{
    const QString pasta = PastaDocumentos();
    QString arquivo = ArquivoSemCaixa(pasta, Zip);
    if (arquivo.isEmpty()) {
        MensagemSimples(DocumentoNaoInstalado(QDir(pasta).filePath(Zip), Zip, pasta, Titulo));
        return false;
    }
    int erro = 0;
    zip_t *za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!za) {
        MensagemSimples(DocumentoNaoInstalado(arquivo, Zip, pasta, Titulo));
        return false;
    }
    const QRegularExpression mascara(QRegularExpression::wildcardToRegularExpression(Mascara),
                                     QRegularExpression::CaseInsensitiveOption);
    bool ok = true;
    const zip_int64_t total = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const char *nomeEntrada = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!nomeEntrada)
            continue;
        // Only the file's own name counts: whatever folders the archive
        // names, the document lands in the documents folder itself.
        const QString nome = QFileInfo(QString::fromUtf8(nomeEntrada)).fileName();
        if (nome.isEmpty() || nome == QLatin1String("..") || !mascara.match(nome).hasMatch())
            continue;
        if (!ExtraiEntrada(za, static_cast<zip_uint64_t>(i), QDir(pasta).filePath(nome)))
            ok = false;
    }
    zip_discard(za);
    return ok;
}

void TfrmMainVolk::AbreDocumento(const QString &Titulo, const QString &Mascara)
{
    const QString arquivo = AbreArquivoDialogo(
        this, Titulo, QStringLiteral("Arquivos de Mensagens ( doc )|") + Mascara, PastaDocumentos());
    if (arquivo.isEmpty())
        return;
    QDir::setCurrent(PastaDocumentos());
    AbreComPrograma(arquivo);
}

void TfrmMainVolk::AbrePlanilha(const QString &Titulo, const QString &Filtro)
{
    const QString arquivo = AbreArquivoDialogo(this, Titulo, Filtro, PastaDocumentos());
    if (arquivo.isEmpty())
        return;
    QDir::setCurrent(PastaDocumentos());
    AbreComPrograma(arquivo);
}

void TfrmMainVolk::AbrePdf(const QString &Titulo, const QString &Mascara)
{
    const QString arquivo = AbreArquivoDialogo(
        this, Titulo, QStringLiteral("Arquivos de Mensagens ( pdf )|") + Mascara, PastaDocumentos());
    if (arquivo.isEmpty())
        return;
    QDir::setCurrent(PastaDocumentos());
    AbreComPrograma(arquivo);
}

void TfrmMainVolk::mnuDocumentosClick(QObject *Sender)
{
    const QString item = Sender ? Sender->objectName() : QString();
    for (const TItemDocumento &d : kDocumentos) {
        if (item != QLatin1String(d.item))
            continue;
        const QString titulo = QString::fromUtf8(d.titulo);
        if (d.zip && !DescompactaDocumento(QString::fromUtf8(d.zip), QString::fromUtf8(d.mascaraZip), titulo))
            return;
        const QString mascara = QString::fromUtf8(d.mascara);
        // A spreadsheet shipped as it is: when the folder lacks it the user
        // is told so, not handed an empty file dialog.
        if (!d.zip) {
            const QString arquivo = mascara.section(u'|', -1);
            const QString pasta = PastaDocumentos();
            if (ArquivoSemCaixa(pasta, arquivo).isEmpty()) {
                MensagemSimples(DocumentoNaoInstalado(QDir(pasta).filePath(arquivo), arquivo, pasta, titulo));
                return;
            }
        }
        switch (d.programa) {
        case TPrograma::Documento:
            AbreDocumento(titulo, mascara);
            break;
        case TPrograma::Pdf:
            AbrePdf(titulo, mascara);
            break;
        case TPrograma::Planilha:
            AbrePlanilha(titulo, mascara);
            break;
        }
        return;
    }
}

// A Java tool the menu starts: what the user is told when the installation
// lacks it or the station has no Java runtime, instead of a start that ends
// in silence (the runtime only writes its complaint to a console nobody
// sees).
bool TfrmMainVolk::IniciaFerramentaJava(const QString &Ferramenta, const QString &Jar, const QStringList &Argumentos,
                                        const QString &Pasta)
{
    if (!QFileInfo(Jar).isFile()) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       QStringLiteral("ATENÇÃO : \rA ferramenta \"") + Ferramenta
                           + QStringLiteral("\" não está instalada nesta estação: o arquivo ")
                           + QDir::toNativeSeparators(Jar)
                           + QStringLiteral(" não foi encontrado.\rCopie a ferramenta para essa pasta e escolha o item "
                                            "de novo."));
        return false;
    }
    if (!QProcess::startDetached(QStringLiteral("java"), Argumentos, Pasta)) {
        MensagemPadrao(TfrmDlgPadrao::MsgAviso,
                       QStringLiteral("ATENÇÃO : \rO Java não foi encontrado nesta estação: a ferramenta \"")
                           + Ferramenta + QStringLiteral("\" precisa dele. Instale o Java e escolha o item de novo."));
        return false;
    }
    return true;
}

// The reader of movement files: the Java runtime on the PATH, started
// without a window of its own and not waited for.
void TfrmMainVolk::LeituraArquivosExportacao()
{
    const QString jar = CaminhoSemCaixa(platform::programDir(), QStringLiteral("java/FELDORN.jar"));
    IniciaFerramentaJava(QStringLiteral("Leitura de Arquivos de Exportação (.bck)"), jar,
                         {QStringLiteral("-Xms256m"), QStringLiteral("-Xmx1024m"), QStringLiteral("-jar"),
                          QDir::toNativeSeparators(jar)});
}

// The comparator of a movement file with the local base runs in its own
// folder, where it finds its files.
void TfrmMainVolk::ComparadorArquivoBck()
{
    const QString pasta = CaminhoSemCaixa(platform::programDir(), QStringLiteral("Java/Comparador"));
    IniciaFerramentaJava(QStringLiteral("Comparador de Arquivo bck X Base Local"),
                         CaminhoSemCaixa(pasta, QStringLiteral("comparador.jar")),
                         {QStringLiteral("-Xmx512M"), QStringLiteral("-jar"), QStringLiteral("comparador.jar")}, pasta);
}
