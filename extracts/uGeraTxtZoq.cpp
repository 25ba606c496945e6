// The extract runs in two stages, as the receivers' format grew: every table
// is first dumped as tab-separated lines into a work file, then every work
// file is re-cut into fixed-width records under a header line and signed.
// Nothing takes a final name before the whole set is written and signed.
#include "uGeraTxtZoq.h"

#include "Cp1252.h"
#include "FbDatabase.h"
#include "uCriptografia.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLayoutTxtZoq.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>

#include <stdexcept>

namespace {

const QString kQualquer = QStringLiteral("ZOQ/QAJ/ZIFT/YEQ (PRÉVIA)");

// A file error of the run, with what the user is told.
struct ErroArquivo : std::runtime_error {
    // The base class gets a UTF-8 copy for what(), while `mensagem` keeps the QString that goes to
    // the log and the dialog.
    explicit ErroArquivo(const QString &texto) : std::runtime_error(texto.toStdString()), mensagem(texto) {}
    QString mensagem;
};

// The label is optional. Events are processed either way, so the window repaints between tables,
// and clicks are also delivered while the run is still going on.
void Mostra(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

// Accepts a null gauge. Values are percentages, and the range is left as the caller set it.
void Posiciona(QProgressBar *gauge, int valor)
{
    if (gauge)
        gauge->setValue(valor);
}

// The display text of a dumped value: dates as DD/MM/YYYY, a timestamp with
// its time unless at midnight, nulls empty, and no TAB, CR or LF, which
// would shift every field after it.
QString TextoDump(const db::Query &q, int i)
{
    if (q.isNull(i))
        return QString();
    const QVariant v = q.value(i);
    QString texto;
    if (v.typeId() == QMetaType::QDate) {
        texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (v.typeId() == QMetaType::QDateTime) {
        // 3 May 2024 at midnight becomes "03/05/2024", and at half past two in the afternoon
        // "03/05/2024 14:30:00".
        const QDateTime d = v.toDateTime();
        texto = d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                         : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    } else {
        texto = q.asString(i);
    }
    texto.remove(QLatin1Char('\t'));
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    return texto;
}

// The value cut to the width and padded with blanks on the right.
QString Campo(const QString &valor, int largura)
{
    // With width 5, "AB" becomes "AB" and three blanks, and "ABCDEFG" becomes "ABCDE". The width
    // counts characters, which code page 1252 stores as one byte each, so the columns line up in
    // the file too.
    if (valor.size() >= largura)
        return valor.left(largura);
    return valor + QString(largura - valor.size(), QLatin1Char(' '));
}

// True when the text reads as a whole number of 32 bits other than 0.
bool InteiroNaoNulo(const QString &texto)
{
    // Empty text, "000", letters and numbers above 2147483647 all give false. Recorta blanks the
    // fields that fail this test.
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n != 0;
}

// One run of the extract. The constructor takes the layout version, the widgets and the filters;
// Executa fills in the competence, version code, clock and folder that the later steps read.
// Consulta needs only the layout version and the filters, because the competence stays a named
// parameter in its text.
class TExtratoZoq {
public:
    TExtratoZoq(TVersaoLayout versao, QLabel *label, QProgressBar *gauge, QProgressBar *gauge2,
                const QString &unidade, const QString &codmungest, const QString &convenio)
        : m_versao(versao), m_label(label), m_gauge(gauge), m_gauge2(gauge2), m_unidade(unidade),
          m_codmungest(codmungest), m_convenio(convenio)
    {
    }

    bool Executa(const QString &folder, int &count, QString &msg);
    QString Consulta(const TArquivoTxt &arquivo) const;

private:
    QString Qualifica(const QString &e) const;
    QString ChaveEConvenio(const QString &e) const;
    void Parametros(db::Query &q) const;
    int ContaQualificados();
    QString MotivoNenhum();
    bool MontaTabelas();
    void Dump(const TArquivoTxt &arquivo, const QString &destino);
    void Recorta(const TArquivoTxt &arquivo, const QString &origem, const QString &destino, int &count);
    QString Expressao(const TArquivoTxt &arquivo, const char *coluna) const;
    void RemoveTrabalho() const;

    TVersaoLayout m_versao;
    QLabel *m_label;
    QProgressBar *m_gauge, *m_gauge2;
    // An empty key means no filter on it. m_convenio is "0" for no condition, "1" for
    // establishments with the agreement and another value for those without it.
    QString m_unidade, m_codmungest, m_convenio;
    // The competence must be set before the first Parametros call, and the other three before the
    // first Recorta, which puts them in the headers and in the fields of those kinds.
    QString m_competencia, m_versaoCodigo, m_data, m_hora;
    // Ends in a slash, because the table names are appended to it directly.
    QString m_pasta;
};

// The conditions of an establishment (alias `e`) that the extract takes.
QString TExtratoZoq::Qualifica(const QString &e) const
{
    // A null status passes, since coalesce turns it into an empty text that differs from '1'. The
    // text holds :pCompetencia, so a statement using it must go through Parametros before it is
    // opened.
    return QStringLiteral("coalesce(%1.statusmov, '') <> '1' and ").arg(e) + ChaveEConvenio(e)
           + QStringLiteral(" and exists (select 1 from lprax057 n where n.volk = %1.volk and n.cod_mun = "
                            "%1.codmungest and n.competencia = :pCompetencia and n.status_estab = '1')")
                 .arg(e);
}

// The deactivation, the key filter (the establishment before the
// municipality) and the agreement filter.
QString TExtratoZoq::ChaveEConvenio(const QString &e) const
{
    // Kept apart from Qualifica because the professionals' query asks for these conditions without
    // those on status and validity.
    QString sql = QStringLiteral("coalesce(%1.cd_motivo_desab, '') = ''").arg(e);
    if (!m_unidade.isEmpty())
        sql += QStringLiteral(" and %1.unidade_id = :pUnidade").arg(e);
    else if (!m_codmungest.isEmpty())
        sql += QStringLiteral(" and %1.codmungest = :pCodMunGest").arg(e);
    // The subquery uses its own alias `a`, so `e` must differ from it.
    if (m_convenio != QLatin1String("0")) {
        sql += m_convenio == QLatin1String("1") ? QStringLiteral(" and exists") : QStringLiteral(" and not exists");
        sql += QStringLiteral(" (select 1 from lprax006 a where a.unidade_id = %1.unidade_id and "
                              "a.cod_conven = '01')")
                   .arg(e);
    }
    return sql;
}

void TExtratoZoq::Parametros(db::Query &q) const
{
    // The statements differ in their parameters: the domain tables have none and the
    // professionals' query lacks pCompetencia. Only names found in the text are set.
    const QStringList nomes = q.paramNames();
    const std::pair<const char *, QString> valores[] = {
        {"pCompetencia", m_competencia}, {"pUnidade", m_unidade}, {"pCodMunGest", m_codmungest}};
    for (const auto &v : valores)
        if (nomes.contains(QLatin1String(v.first), Qt::CaseInsensitive))
            q.setText(QLatin1String(v.first), v.second);
}

// Gives a column its table alias. Two columns come from a joined table instead of the file's own:
// the team code of LPRAX038 from `q` and, in the previous layout, the card number column of
// LPRAX021 from `p`. Consulta must join those aliases wherever the layout names the columns.
QString TExtratoZoq::Expressao(const TArquivoTxt &arquivo, const char *coluna) const
{
    const QString tabela = QLatin1String(arquivo.tabela);
    const QString nome = QLatin1String(coluna);
    const bool anterior = m_versao == TVersaoLayout::Anterior;
    if (tabela == QLatin1String("LPRAX038") && nome == QLatin1String("CO_EQUIPE"))
        return QStringLiteral("q.co_equipe");
    if (anterior && tabela == QLatin1String("LPRAX021") && nome == QLatin1String("COD_CNS"))
        return QStringLiteral("p.cod_cns");
    return QStringLiteral("t.") + nome.toLower();
}

// The dump's statement of a file: the columns its layout names, in order.
QString TExtratoZoq::Consulta(const TArquivoTxt &arquivo) const
{
    const QString tabela = QLatin1String(arquivo.tabela);
    const bool anterior = m_versao == TVersaoLayout::Anterior;
    // Only fields of kind Coluna are selected, in layout order. Dump writes them in that order and
    // Recorta takes them back by position, so the three must stay in step.
    QStringList colunas;
    for (const TCampoTxt &c : arquivo.campos)
        if (c.origem == TOrigemCampo::Coluna)
            colunas << Expressao(arquivo, c.texto);
    const QString lista = colunas.join(QStringLiteral(", "));
    // This piece already ends in its where clause. A caller can append conditions or an order
    // after it, but further joins have to come before it, as LPRAX038 does.
    const QString juncao = QStringLiteral(" join lprax004 e on e.unidade_id = t.unidade_id where ") + Qualifica(QStringLiteral("e"));
    const QString comum = QStringLiteral("select ") + lista + QStringLiteral(" from ") + tabela.toLower()
                          + QStringLiteral(" t");
    const QString distintos = QStringLiteral("select distinct ") + lista + QStringLiteral(" from ");
    // A link (alias v) of a taken establishment with a health occupation.
    const QString saude = QStringLiteral(" join nprax026 c on c.cod_cbo = %1.cod_cbo and c.tp_cbo_saude = 'S'");

    // The column list is fixed here, so the layout's Coluna fields must be the same two in the
    // same order. The open competence is the row without a generation date.
    if (tabela == QLatin1String("CPRAX000"))
        return QStringLiteral("select h.competencia, c.versao from volkhist h cross join cprax000 c "
                              "where h.dt_geracao is null");
    if (tabela == QLatin1String("LPRAX002"))
        return comum + juncao + QStringLiteral(" order by t.unidade_id");
    if (tabela == QLatin1String("LPRAX005"))
        return distintos + QStringLiteral("lprax005 t");
    // Taken whole: no establishment filter applies and no parameter is needed.
    if (tabela == QLatin1String("LPRAX024") || tabela.startsWith(QLatin1String("NPRAX00"))
        || tabela == QLatin1String("NPRAX026"))
        return comum;
    // The order by prof_id matters to Recorta, which drops a repeated professional only when the
    // lines are adjacent. Without distinct, in the previous layout, a professional with three
    // links yields three rows here and one record there.
    if (tabela == QLatin1String("LPRAX018")) {
        // The professionals of a health link at an active establishment of
        // the filters; his establishment's status and validity are not asked.
        return (anterior ? QStringLiteral("select ") + lista + QStringLiteral(" from lprax018 t")
                         : distintos + QStringLiteral("lprax018_tmp t"))
               + QStringLiteral(" join lprax021_tmp v on v.prof_id = t.prof_id join lprax004 e on e.unidade_id = "
                                "v.unidade_id")
               + saude.arg(QStringLiteral("v")) + QStringLiteral(" where coalesce(t.statusmov, '') <> '1' and ")
               + ChaveEConvenio(QStringLiteral("e")) + QStringLiteral(" order by t.prof_id");
    }
    if (tabela == QLatin1String("LPRAX021")) {
        // The join to lprax018 supplies the alias `p` that Expressao uses for COD_CNS in this
        // layout.
        if (anterior)
            return QStringLiteral("select ") + lista
                   + QStringLiteral(" from lprax021_tmp t join lprax018 p on p.prof_id = t.prof_id join lprax004 e "
                                    "on e.unidade_id = t.unidade_id")
                   + saude.arg(QStringLiteral("t")) + QStringLiteral(" where ") + Qualifica(QStringLiteral("e"));
        return distintos + QStringLiteral("lprax021_tmp t join lprax004 e on e.unidade_id = t.unidade_id")
               + saude.arg(QStringLiteral("t")) + QStringLiteral(" where ") + Qualifica(QStringLiteral("e"))
               + QStringLiteral(" order by t.prof_id, t.unidade_id");
    }
    if (tabela == QLatin1String("LPRAX032") || tabela == QLatin1String("LPRAX046")
        || tabela == QLatin1String("LPRAX072"))
        return distintos + tabela.toLower() + QStringLiteral(" t") + juncao;
    if (tabela == QLatin1String("LPRAX037"))
        return comum + juncao + QStringLiteral(" and coalesce(t.cd_motivo_desativ, '') = ''");
    // The current layout joins the team by municipality, area and sequence to reach its code.
    // Being an inner join, it leaves out members whose team row does not exist.
    if (tabela == QLatin1String("LPRAX038")) {
        if (anterior)
            return comum + juncao;
        return comum
               + QStringLiteral(" join lprax037 q on q.cod_mun = t.cod_mun and q.cod_area = t.cod_area and "
                                "q.seq_equipe = t.seq_equipe")
               + juncao;
    }
    // The second half compares characters 7 to 13 of the key with the provider's code:
    // "3550301234567" gives "1234567". It needs a taken establishment that names this provider and
    // no row of lprax004 with that code. The union also removes rows found by both halves.
    if (tabela == QLatin1String("LPRAX045")) {
        // With the habilitations of outsourced providers that are no
        // establishment of this base.
        return QStringLiteral("select ") + lista + QStringLiteral(" from lprax045_tmp t") + juncao
               + QStringLiteral(" union select ") + lista
               + QStringLiteral(" from lprax045_tmp t where exists (select 1 from lprax032 s join lprax004 e on "
                                "e.unidade_id = s.unidade_id where s.cnpjcpf = substring(t.unidade_id from 7 for 7) "
                                "and ")
               + Qualifica(QStringLiteral("e"))
               + QStringLiteral(" and not exists (select 1 from lprax004 x where x.volk = s.cnpjcpf))");
    }
    // Merges two tables into one file with a fixed column list, which the layout must follow in
    // number and order.
    if (tabela == QLatin1String("NPRAX041"))
        return QStringLiteral("select cd_serv, cd_class, sequencial, cd_ativ from nprax041 union "
                              "select cd_serv, cd_class, sequencial, cd_ativ from nprax093");
    // Read without a filter or parameter: the content is whatever MontaTabelas put into the table
    // before the dumps.
    if (tabela == QLatin1String("NPRAX071")) {
        if (anterior)
            return QStringLiteral("select ") + lista + QStringLiteral(" from nprax071_temp t");
        return distintos + QStringLiteral("nprax071_temp t order by t.fl_art_portaria, t.cpf_prof, t.volk");
    }
    if (tabela == QLatin1String("NPRAX073"))
        return QStringLiteral("select ") + lista + QStringLiteral(" from nprax073_temp t");
    // The other registry tables: the rows of the taken establishments.
    return comum + juncao;
}

// Counts with the same conditions that most dumps join on, so an empty selection is known before
// the temporary tables are rebuilt and the old files deleted.
int TExtratoZoq::ContaQualificados()
{
    db::Query q(&dmMain->ibDbMain, &dmMain->ibtConsultas);
    q.setSql(QStringLiteral("select count(*) from lprax004 e where ") + Qualifica(QStringLiteral("e")));
    Parametros(q);
    q.open();
    const int n = q.eof() ? 0 : q.asInt(0);
    q.close();
    return n;
}

// Looks for a general cause of an empty selection, in order: a malformed competence, no
// establishment with a usable status, no validity rows for the month. The competence is tested
// first because the last query and its message depend on it.
QString TExtratoZoq::MotivoNenhum()
{
    const QString nenhum = QStringLiteral("Nenhum estabelecimento atende às condições para geração do TXT ") + kQualquer
                           + QStringLiteral(". \r\r");
    if (m_competencia.size() != 6)
        return QStringLiteral("Tabela de competência vigente corrompida. Favor entrar em contato com o Setor de "
                              "Atendimento do VOLK.");
    db::Query q(&dmMain->ibDbMain, &dmMain->ibtConsultas);
    q.setSql(QStringLiteral("select count(*) from lprax004 where coalesce(statusmov, '') <> '1'"));
    q.open();
    const bool consistidos = q.asInt(0) > 0;
    q.close();
    if (!consistidos)
        return nenhum + QStringLiteral("Não existe na base local nenhum estabelecimento consistido.");
    q.setSql(QStringLiteral("select count(*) from lprax057 where competencia = :pCompetencia"));
    q.setText(QStringLiteral("pCompetencia"), m_competencia);
    q.open();
    const bool validos = q.asInt(0) > 0;
    q.close();
    if (!validos)
        return nenhum
               + QStringLiteral("O Arquivo de VOLK Válidos que foi atualizado na base local não contempla a "
                                "competência : ")
               + m_competencia.mid(4, 2) + u'/' + m_competencia.left(4) + QStringLiteral(". \r")
               + QStringLiteral("Favor baixar um arquivo atualizado do site ZARVO e atualizar no menu : "
                                "Utilitários / Atualizar Bases / VOLK válidos/expirados.");
    // No general cause was found, so the filters excluded everything; the message stays empty and
    // the caller only sees false.
    return QString();
}

// Fills the _tmp and _temp tables that Consulta reads, so it must run before the first Dump. The
// previous layout has its own builders for two of them and ignores their outcome.
bool TExtratoZoq::MontaTabelas()
{
    if (m_versao == TVersaoLayout::Anterior) {
        // The previous layout goes on with whatever the tables hold.
        dmMain->MontaTabela_LPRAX045_TMP();
        dmMain->MontaTabela_LPRAX021_TMP_Anterior();
        dmMain->MontaTabela_NPRAX071_TEMP_Anterior();
        dmMain->MontaTabela_NPRAX073_TEMP();
        return true;
    }
    dmMain->MontaTabela_LPRAX045_TMP();
    // The && stops at the first builder that fails, and the ones after it are not run.
    const bool ok = dmMain->MontaTabela_LPRAX018_TMP() && dmMain->MontaTabela_LPRAX021_TMP()
                    && dmMain->MontaTabela_NPRAX071_TEMP();
    if (!ok)
        return false;
    dmMain->MontaTabela_NPRAX073_TEMP();
    return true;
}

// Writes `dados` to the file or raises the file's error.
void Grava(QFile &f, const QByteArray &dados)
{
    // A partial write counts as a failure, so a full disk ends the run instead of leaving a short
    // file.
    if (f.write(dados) != dados.size())
        throw ErroArquivo(f.fileName() + QStringLiteral(": ") + f.errorString());
}

void Abre(QFile &f, QIODevice::OpenMode modo)
{
    if (!f.open(modo))
        throw ErroArquivo(f.fileName() + QStringLiteral(": ") + f.errorString());
}

// Flushes before closing so that a failure on the last buffered bytes is still noticed. The error
// state is read again afterwards to catch a failure of the close itself.
void Fecha(QFile &f)
{
    const bool ok = f.flush();
    f.close();
    if (!ok || f.error() != QFileDevice::NoError)
        throw ErroArquivo(f.fileName() + QStringLiteral(": ") + f.errorString());
}

// First stage for one table: runs its statement and writes each row as a line of tab-separated
// values. The lines carry no column names, so they can be read back only with the same layout.
void TExtratoZoq::Dump(const TArquivoTxt &arquivo, const QString &destino)
{
    db::Query q(&dmMain->ibDbMain, &dmMain->ibtConsultas);
    q.setSql(Consulta(arquivo));
    Parametros(q);
    q.open();
    QFile f(destino);
    Abre(f, QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray bloco;
    QStringList linha;
    const int colunas = q.fieldCount();
    while (!q.eof()) {
        linha.clear();
        for (int i = 0; i < colunas; ++i)
            linha << TextoDump(q, i);
        bloco += platform::toCp1252(linha.join(QLatin1Char('\t'))) + "\r\n";
        // Lines are gathered and written in blocks of a little over 65536 bytes, which avoids a
        // write per row.
        if (bloco.size() > (1 << 16)) {
            Grava(f, bloco);
            bloco.clear();
        }
        q.next();
    }
    q.close();
    // Writes what is left of the last block. For an empty table this is zero bytes, which passes
    // the size test, and the empty file still exists for Recorta to open.
    Grava(f, bloco);
    Fecha(f);
}

// Second stage for one table: reads the dump back, applies the rules of three particular tables
// and writes fixed-width records. `count` is raised only for LPRAX004, so it ends as the number of
// establishments written.
void TExtratoZoq::Recorta(const TArquivoTxt &arquivo, const QString &origem, const QString &destino, int &count)
{
    const QString tabela = QLatin1String(arquivo.tabela);
    QFile entrada(origem);
    Abre(entrada, QIODevice::ReadOnly);
    const QByteArray conteudo = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        throw ErroArquivo(origem + QStringLiteral(": ") + entrada.errorString());
    entrada.close();
    QFile saida(destino);
    Abre(saida, QIODevice::WriteOnly | QIODevice::Truncate);

    QByteArray bloco;
    // The header joins competence (6), version (4), date (8), time (6) and a closing "1", 25
    // characters in all. A shorter width in the layout does not cut it, while a longer one pads it
    // with blanks. Width 0 means no header.
    if (arquivo.cabecalho > 0) {
        const QString cabecalho = m_competencia.left(6) + m_versaoCodigo + m_data + m_hora + u'1';
        bloco += platform::toCp1252(cabecalho.size() < arquivo.cabecalho ? Campo(cabecalho, arquivo.cabecalho)
                                                                            : cabecalho)
                 + "\r\n";
    }
    // Where the special rules find their columns.
    QHash<QString, int> indice;
    // Numbers only the Coluna fields, as the select list does. In a layout of a fixed text, column
    // A, the competence and column B, A is 0 and B is 1.
    int n = 0;
    for (const TCampoTxt &c : arquivo.campos)
        if (c.origem == TOrigemCampo::Coluna)
            indice.insert(QLatin1String(c.texto), n++);
    const bool profissionais = tabela == QLatin1String("LPRAX018");
    const bool servicos = tabela == QLatin1String("LPRAX032");
    const bool habilitacoes = tabela == QLatin1String("LPRAX045");
    // In the current layout a professional with two card numbers keeps two records; in the
    // previous one prof_id alone decides and the first line wins.
    const bool chaveComCns = m_versao == TVersaoLayout::Atual;
    QString chaveAnterior;
    QHash<QString, QString> terceiros;

    const QString texto = platform::fromCp1252(conteudo);
    // The dump ends in CR LF, so the split leaves an empty last piece, which is dropped. An empty
    // dump likewise ends with no lines. Values cannot break the split, because TextoDump took the
    // line ends and tabs out of them.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    QString registro, vazio;
    for (const QString &linha : std::as_const(linhas)) {
        QStringList valores = linha.split(QLatin1Char('\t'));
        // The value of a named column of the line (a short line has none).
        auto valor = [&](const char *coluna) -> QString & {
            // Returns a reference into `valores`, so assigning to it changes what the record will
            // hold. A missing column gives the shared `vazio`, emptied at each call so that
            // nothing written to it carries over.
            const int i = indice.value(QLatin1String(coluna), -1);
            vazio.clear();
            return i < 0 || i >= valores.size() ? vazio : valores[i];
        };
        if (profissionais) {
            // One record per run of equal professionals.
            const QString chave = valor("PROF_ID") + (chaveComCns ? valor("COD_CNS") : QString());
            // Compares with the line before only, which is enough because the dump is ordered by
            // professional. The starting value is empty, so a first line with an empty key also
            // counts as a repeat.
            const bool repetido = chave == chaveAnterior;
            chaveAnterior = chave;
            if (repetido)
                continue;
        }
        QString terceiro;
        if (servicos) {
            QString &cnpjcpf = valor("CNPJCPF");
            // Cleared through the reference, so both the record and the lookup below see the empty
            // code.
            if (!InteiroNaoNulo(cnpjcpf))
                cnpjcpf.clear();
            // For code "1" no name is looked up and the Terceiro field is filled with blanks.
            if (valor("COD_CARACT").trimmed() != QLatin1String("1")) {
                // A provider's name does not change during the run: each is
                // looked up once.
                const auto achado = terceiros.constFind(cnpjcpf);
                if (achado != terceiros.cend()) {
                    terceiro = *achado;
                } else {
                    dmConsultas->BuscaRazaoSocialTerceiro(cnpjcpf, terceiro);
                    terceiros.insert(cnpjcpf, terceiro);
                }
            }
        }
        if (habilitacoes) {
            QString &leitos = valor("QT_LEITOS");
            // A count of "0" beds is written as blanks, the same as a missing one.
            if (!InteiroNaoNulo(leitos))
                leitos.clear();
        }
        registro.clear();
        // Advances only on Coluna fields, keeping step with the select list. value() gives an
        // empty text past the end, so a short line still yields a record of full width. A column
        // "123" of width 7 followed by the fixed text "2" of width 1 gives "123", four blanks and
        // "2".
        int i = 0;
        for (const TCampoTxt &c : arquivo.campos) {
            switch (c.origem) {
            case TOrigemCampo::Coluna:
                registro += Campo(valores.value(i++), c.largura);
                break;
            case TOrigemCampo::Fixo:
                registro += Campo(QLatin1String(c.texto), c.largura);
                break;
            case TOrigemCampo::Competencia:
                registro += Campo(m_competencia, c.largura);
                break;
            case TOrigemCampo::Versao:
                registro += Campo(m_versaoCodigo, c.largura);
                break;
            case TOrigemCampo::Data:
                registro += Campo(m_data, c.largura);
                break;
            case TOrigemCampo::Hora:
                registro += Campo(m_hora, c.largura);
                break;
            case TOrigemCampo::Terceiro:
                registro += Campo(terceiro, c.largura);
                break;
            }
        }
        // A record of blanks alone is neither written nor counted.
        if (registro.trimmed().isEmpty())
            continue;
        bloco += platform::toCp1252(registro) + "\r\n";
        if (tabela == QLatin1String("LPRAX004"))
            ++count;
        if (bloco.size() > (1 << 16)) {
            Grava(saida, bloco);
            bloco.clear();
        }
    }
    Grava(saida, bloco);
    Fecha(saida);
}

// Removes the work files of both stages for every table of the layout. Those not yet created are
// simply not found, so it can be called at whatever point the run stopped. The .txt files are left
// alone.
void TExtratoZoq::RemoveTrabalho() const
{
    for (const TArquivoTxt &a : LayoutTxtZoq(m_versao)) {
        const QString base = m_pasta + QLatin1String(a.tabela);
        QFile::remove(base + QStringLiteral(".tab"));
        QFile::remove(base + QStringLiteral(".tmp"));
    }
}

// Runs the whole extract: finds the competence, checks that something qualifies, builds the
// temporary tables, removes the old files, dumps, re-cuts and signs, then renames. The order
// matters, as each step reads what the one before it prepared. `msg` is filled only when nothing
// qualified; errors in the two file stages are shown in a dialog.
bool TExtratoZoq::Executa(const QString &folder, int &count, QString &msg)
{
    count = 0;
    msg.clear();
    if (!dmMain || !dmConsultas)
        return false;
    const std::span<const TArquivoTxt> arquivos = LayoutTxtZoq(m_versao);
    const int total = int(arquivos.size());

    dmMain->DefineModoHistorico(false);
    dmMain->ReiniciaConsulta(true);
    // Must come before the count, since the validity condition is bound to this competence.
    dmConsultas->BuscaCompetenciaAberta(false, m_competencia);
    dmMain->ReiniciaConsulta(true);
    try {
        // For now this is the number of qualifying establishments, used only to decide whether to
        // go on. It is set back to 0 before the files are written.
        count = ContaQualificados();
        if (count == 0) {
            msg = MotivoNenhum();
            dmMain->ReiniciaConsulta(false);
            return false;
        }
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uGeraTxtZoq - GeraTxtZoq - 001 - ") + e.message());
        dmMain->ReiniciaConsulta(false);
        return false;
    }

    if (!MontaTabelas())
        return false;
    count = 0;
    m_pasta = QDir::fromNativeSeparators(folder);
    if (!m_pasta.endsWith(u'/'))
        m_pasta += u'/';

    // The files of an earlier run go first.
    bool ok = true;
    // The final renames need these names free, because QFile::rename does not overwrite. The loop
    // carries on after a file that cannot be removed, and the run stops once all were tried.
    for (const TArquivoTxt &a : arquivos) {
        const QString nome = m_pasta + QLatin1String(a.tabela) + QStringLiteral(".txt");
        if (QFileInfo::exists(nome) && !QFile::remove(nome))
            ok = false;
    }
    if (!ok)
        return false;

    Posiciona(m_gauge, 0);
    Posiciona(m_gauge2, 0);
    try {
        int feitos = 0;
        for (const TArquivoTxt &a : arquivos) {
            const QString tabela = QLatin1String(a.tabela);
            Mostra(m_label, QStringLiteral("Selecionando registros - ") + tabela);
            dmMain->DefineModoHistorico(false);
            dmMain->ReiniciaConsulta(true);
            Dump(a, m_pasta + tabela + QStringLiteral(".tab"));
            // The share of tables finished, so 3 of 12 shows 25.
            Posiciona(m_gauge, ++feitos * 100 / total);
        }
        dmMain->ReiniciaConsulta(false);
    } catch (const std::exception &e) {
        const QString texto = dynamic_cast<const ErroArquivo *>(&e) ? static_cast<const ErroArquivo &>(e).mensagem
                              : dynamic_cast<const db::Error *>(&e)
                                  ? static_cast<const db::Error &>(e).message()
                                  : QString::fromLocal8Bit(e.what());
        dmMain->ReiniciaConsulta(false);
        RemoveTrabalho();
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("erro: ") + texto);
        return false;
    }

    // The second gauge covers both stages: 50 when the dumps are complete and 100 at the end. The
    // first one starts again for each stage.
    Posiciona(m_gauge2, 50);
    QString versao;
    try {
        dmConsultas->BuscaVersaoBase(versao);
    } catch (const db::Error &e) {
        // A version that cannot be read does not stop the run; it is logged and the code becomes
        // four blanks.
        GravaLogErro(QStringLiteral("uGeraTxtZoq - GeraTxtZoq - 003 - ") + e.message());
        versao.clear();
    }
    // Separators go before the cut to four characters: "4.1.2" becomes "412" and a blank, and
    // "10.2.35" becomes "1023".
    for (const QChar c : QStringLiteral(" ,-./;_"))
        versao.remove(c);
    m_versaoCodigo = Campo(versao, 4);
    // The clock is read once for the run, so the headers and date fields of all files agree.
    const QDateTime agora = QDateTime::currentDateTime();
    m_data = agora.toString(QStringLiteral("yyyyMMdd"));
    m_hora = agora.toString(QStringLiteral("hhmmss"));
    Posiciona(m_gauge, 0);

    try {
        int feitos = 0;
        for (const TArquivoTxt &a : arquivos) {
            const QString base = m_pasta + QLatin1String(a.tabela);
            Mostra(m_label, QStringLiteral("Gravando arquivo ") + QLatin1String(a.tabela) + QStringLiteral(".txt"));
            // The dump is deleted as soon as its records are complete, so dumps and finished files
            // do not pile up side by side. Signing works on the closed .tmp file.
            Recorta(a, base + QStringLiteral(".tab"), base + QStringLiteral(".tmp"), count);
            QFile::remove(base + QStringLiteral(".tab"));
            // A file that cannot be signed fails the run: its readers refuse
            // unsigned lines.
            if (!AssinaArquivo(base + QStringLiteral(".tmp")))
                throw ErroArquivo(QStringLiteral("Não foi possível assinar o arquivo ") + QLatin1String(a.tabela)
                                  + QStringLiteral(".txt"));
            Posiciona(m_gauge, ++feitos * 100 / total);
        }
        // Every file is whole and signed: now they take their names.
        QStringList renomeados;
        for (const TArquivoTxt &a : arquivos) {
            const QString base = m_pasta + QLatin1String(a.tabela);
            if (!QFile::rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".txt"))) {
                // The set is delivered whole or not at all: the files that already took their
                // final name are removed, and the catch below clears the remaining .tmp files.
                for (const QString &r : std::as_const(renomeados))
                    QFile::remove(r);
                throw ErroArquivo(base + QStringLiteral(".txt"));
            }
            renomeados << base + QStringLiteral(".txt");
        }
    } catch (const ErroArquivo &e) {
        RemoveTrabalho();
        GravaLogErro(QStringLiteral("uGeraTxtZoq - GeraTxtZoq - 002 - ") + e.mensagem);
        TfrmDlgPadrao::MensagemPadrao(TfrmDlgPadrao::MsgErro, QStringLiteral("erro: ") + e.mensagem);
        return false;
    }
    Posiciona(m_gauge, 100);
    Posiciona(m_gauge2, 100);
    return true;
}

} // namespace

// Runs the extract in the current layout. `count` and `msg` are reset by Executa, so the caller
// need not prepare them.
bool GeraTxtZoq(QLabel *label, QProgressBar *gauge, QProgressBar *gauge2, const QString &unidade,
                const QString &codmungest, const QString &convenio, const QString &folder, int &count, QString &msg)
{
    TExtratoZoq extrato(TVersaoLayout::Atual, label, gauge, gauge2, unidade, codmungest, convenio);
    return extrato.Executa(folder, count, msg);
}

// The same run in the previous layout, which changes the file list, some statements, the temporary
// table builders and the key for repeated professionals.
bool GeraTxtZoqAnterior(QLabel *label, QProgressBar *gauge, QProgressBar *gauge2, const QString &unidade,
                        const QString &codmungest, const QString &convenio, const QString &folder, int &count,
                        QString &msg)
{
    TExtratoZoq extrato(TVersaoLayout::Anterior, label, gauge, gauge2, unidade, codmungest, convenio);
    return extrato.Executa(folder, count, msg);
}

// Gives the statement of one file without running it. The widgets are null because building the
// text does not use them, and the filter values stay as named parameters for the caller to set.
QString ConsultaTxtZoq(TVersaoLayout versao, const TArquivoTxt &arquivo, const QString &unidade,
                       const QString &codmungest, const QString &convenio)
{
    return TExtratoZoq(versao, nullptr, nullptr, nullptr, unidade, codmungest, convenio).Consulta(arquivo);
}
