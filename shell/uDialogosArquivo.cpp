/*
 * Shows the open, save and folder choices in Qt's own dialog, and finds files and folders whose
 * names differ from the asked ones only in case. The three dialog calls share one path:
 * NovoDialogo builds and sizes the dialog, the caller sets its mode, and Escolhido runs it, copies
 * out the first chosen path and frees it, so a dialog must not be touched after that. The look-ups
 * read the folders anew on each call and keep nothing; what outlives a call is the icon provider
 * that the dialogs share.
 */
#include "uDialogosArquivo.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>

QString FiltroDialogo(const QString &filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList filtros;
    // Descriptions and masks alternate, so the loop steps by two: "Textos|*.txt;*.csv" becomes
    // "Textos (*.txt *.csv)", as Qt parts the masks by spaces.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString mascaras = partes.at(i + 1);
        mascaras.replace(QLatin1Char(';'), QLatin1Char(' '));
        filtros << partes.at(i) + QStringLiteral(" (") + mascaras.trimmed() + QLatin1Char(')');
    }
    // An odd count leaves a last text without a pair: "*.txt" alone passes unchanged. An empty
    // filter splits into one empty text, which is dropped here, so the result is empty too.
    if (partes.size() % 2 == 1 && !partes.last().isEmpty())
        filtros << partes.last();
    return filtros.join(QStringLiteral(";;"));
}

namespace {

// The kind of each entry in Portuguese: Qt takes a file's kind from the
// description of its type in the system's type database, which reads in the
// language of the system ("Zip archive") whatever the program's.
class TTiposArquivo : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override
    {
        // Tested before isDir, because a root is a directory too and would read "Pasta".
        if (info.isRoot())
            return QStringLiteral("Unidade");
        if (info.isDir())
            return QStringLiteral("Pasta");
        // suffix() is what follows the last dot: "dados.tar.gz" reads "Arquivo GZ".
        const QString extensao = info.suffix().toUpper();
        return extensao.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + extensao;
    }
};

TTiposArquivo &TiposArquivo()
{
    // A dialog does not own its icon provider, so the provider must outlive them; a static made at
    // first use does.
    static TTiposArquivo tipos;
    return tipos;
}

// The columns of the detail view wide enough for their titles and for what
// they show (a whole date and time, a size, a kind); the name takes the rest.
void AjustaColunas(QFileDialog *dialogo)
{
    // The list is an inner widget of Qt's dialog, reached by its object name; without it or its
    // model the columns stay as Qt made them.
    auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!lista || !lista->model())
        return;
    QHeaderView *cabecalho = lista->header();
    const QFontMetrics fmTitulo(cabecalho->font());
    const QFontMetrics fm(lista->font());
    // Day, month and hour have two digits here, so that the sample is not shorter than the usual
    // date in the system's format.
    const QString data = QLocale::system().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59, 59)),
                                                     QLocale::ShortFormat);
    // Indexed by column: the name (0) stretches and needs no sample. The loop below stops at 4,
    // the length of this array, and the two must change together.
    const QStringList exemplos[] = {{}, {QStringLiteral("999,99 KiB"), QStringLiteral("1023 bytes")},
                                    {QStringLiteral("Arquivo XLSX"), QStringLiteral("Unidade")},
                                    {data, QStringLiteral("28/12/2026 23:59")}};
    const int margem = 3 * fm.averageCharWidth();
    // Only the name may stretch; a stretched last column would not keep the width set for it
    // below.
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int coluna = 1; coluna < cabecalho->count() && coluna < 4; ++coluna) {
        const QString titulo = lista->model()->headerData(coluna, Qt::Horizontal).toString();
        // The title is measured in the header's font and the samples in the list's; the widest
        // decides.
        int largura = fmTitulo.horizontalAdvance(titulo) + margem + 16;
        for (const QString &t : exemplos[coluna])
            largura = qMax(largura, fm.horizontalAdvance(t) + margem);
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Interactive);
        cabecalho->resizeSection(coluna, largura);
    }
}

// The places on the left ("Computador", the home folder) read whole.
void AjustaLugares(QFileDialog *dialogo)
{
    auto *lugares = dialogo->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *divisao = dialogo->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!lugares || !divisao || divisao->count() < 2)
        return;
    const QFontMetrics fm(lugares->font());
    // The view's own hint is the least width; a row whose text, icon and margin need more can only
    // raise it.
    int largura = lugares->sizeHintForColumn(0);
    for (int linha = 0; lugares->model() && linha < lugares->model()->rowCount(); ++linha)
        largura = qMax(largura, fm.horizontalAdvance(lugares->model()->index(linha, 0).data().toString())
                                    + lugares->iconSize().width() + 4 * fm.averageCharWidth());
    largura += 2 * lugares->frameWidth() + 8;
    const int total = dialogo->width();
    // The second size stays at least 1: if the places asked for 950 of a width of 900, the
    // difference would be -50.
    divisao->setSizes({largura, qMax(total - largura, 1)});
}

QFileDialog *NovoDialogo(QWidget *dono, const QString &nome, const QString &titulo, const QString &filtro,
                         const QString &pasta)
{
    auto *dialogo = new QFileDialog(dono, titulo, pasta);
    dialogo->setObjectName(nome);
    // The program's own dialog, so that it looks the same on every desktop
    // and works where the desktop offers none.
    dialogo->setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo->setIconProvider(&TiposArquivo());
    // Without a filter, as for the folder dialog, Qt's default stays in force.
    if (!filtro.isEmpty())
        dialogo->setNameFilter(FiltroDialogo(filtro));
    dialogo->setViewMode(QFileDialog::Detail);
    AjustaColunas(dialogo);
    // Resized before AjustaLugares, which divides the dialog's current width between its panes.
    dialogo->resize(900, 480);
    AjustaLugares(dialogo);
    return dialogo;
}

QString Escolhido(QFileDialog *dialogo)
{
    QString arquivo;
    if (dialogo->exec() == QDialog::Accepted && !dialogo->selectedFiles().isEmpty())
        arquivo = dialogo->selectedFiles().constFirst();
    // An owner would otherwise keep each used dialog until its own end; the path has already been
    // copied out.
    delete dialogo;
    return arquivo;
}

} // namespace

QString AbreArquivoDialogo(QWidget *dono, const QString &titulo, const QString &filtro, const QString &pasta)
{
    QFileDialog *dialogo = NovoDialogo(dono, QStringLiteral("OpenDialog1"), titulo, filtro, pasta);
    dialogo->setAcceptMode(QFileDialog::AcceptOpen);
    dialogo->setFileMode(QFileDialog::ExistingFile);
    return Escolhido(dialogo);
}

QString SalvaArquivoDialogo(QWidget *dono, const QString &titulo, const QString &filtro, const QString &pasta,
                            const QString &nome)
{
    QFileDialog *dialogo = NovoDialogo(dono, QStringLiteral("SaveDialog1"), titulo, filtro, pasta);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet; for one that does, Qt's dialog asks before it is
    // replaced.
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->selectFile(nome);
    return Escolhido(dialogo);
}

QString EscolhePastaDialogo(QWidget *dono, const QString &titulo, const QString &pasta)
{
    QFileDialog *dialogo = NovoDialogo(dono, QStringLiteral("BrowseFolder1"), titulo, QString(), pasta);
    dialogo->setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in Directory mode, set just above.
    dialogo->setOption(QFileDialog::ShowDirsOnly, true);
    return Escolhido(dialogo);
}

QString ArquivoSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    // With both "A.txt" and "a.txt" present, the one asked for wins. A folder of that name does
    // not count, as isFile is false for it.
    if (QFileInfo(dir.filePath(nome)).isFile())
        return dir.filePath(nome);
    const QStringList entradas = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entrada : entradas) {
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(entrada);
    }
    return {};
}

// Goes down from `base` one part at a time, `atual` being the path found so far. For
// "java/lib.jar" on a disk that holds "Java/Lib.jar", the listing gives "Java", then "Lib.jar"
// inside it, and the result carries the disk's spelling. Empty parts are skipped, so a doubled
// slash changes nothing, and an empty path gives the cleaned base.
QString CaminhoSemCaixa(const QString &base, const QString &caminho)
{
    QString atual = QDir::cleanPath(base);
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        const QDir dir(atual);
        QString achada;
        if (QFileInfo::exists(dir.filePath(parte))) {
            achada = parte;
        } else {
            const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &entrada : entradas) {
                if (entrada.compare(parte, Qt::CaseInsensitive) == 0) {
                    achada = entrada;
                    break;
                }
            }
        }
        // One missing part discards what was found before it, so the result never mixes the disk's
        // spelling with the caller's.
        if (achada.isEmpty())
            return QDir(base).filePath(caminho);
        atual = dir.filePath(achada);
    }
    return atual;
}

void NomeCurtoArquivo(const QString &Arquivo, QString &NomeCurto)
{
    // exists() is true for folders as well, so a folder's path also passes through.
    NomeCurto = QFileInfo::exists(Arquivo) ? Arquivo : QString();
}
