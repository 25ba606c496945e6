/*
 * Lays out and prints the occurrences report: a page header, a heading per establishment and per
 * module, one line per finding and a closing table of counts. The constructor only places fields
 * and binds them to column names; the rows arrive through TFonte, which reads the report's own
 * query and works out two columns itself. AbreConsulta has to succeed before printing, because
 * QuickRep1BeforePrint refuses a closed query. The manager's name and the summary counts are read
 * while printing, by the AntesImprimir handlers. The query borrows its database and read
 * transaction from dmMain, and the destructor detaches it from both.
 */
#include "uRelRozorovencia.h"

#include "uDmMain.h"
#include "uFuncoesConsist.h"
#include "uRozoroveBase.h"

#include <stdexcept>

using rl::TBandaRl;
using rl::TCampoRl;

// Turns null by itself when the report is destroyed, so it can be tested before use.
QPointer<TFrmRelRozorovencia> FrmRelRozorovencia;

namespace {

// Letter paper with margins of 10 mm on every side, in points.
constexpr qreal kMargem = 10.0 * 72.0 / 25.4;

// Returns the field by reference so that callers can go on setting it in the same statement, as
// the page number and the framed cells do.
TCampoRl &Rotulo(TBandaRl *banda, const char *nome, const QRectF &area, const QString &texto, bool negrito = false,
                 quint16 alinha = Qt::AlignLeft | Qt::AlignVCenter)
{
    TCampoRl &c = banda->Campo(QString::fromLatin1(nome), area, texto);
    c.negrito = negrito;
    c.alinhamento = alinha;
    return c;
}

// The text stays empty; the field takes its content from the named column of the report's source.
TCampoRl &Coluna(TBandaRl *banda, const char *nome, const QRectF &area, const char *coluna, bool negrito = false,
                 quint16 alinha = Qt::AlignLeft | Qt::AlignVCenter)
{
    TCampoRl &c = Rotulo(banda, nome, area, QString(), negrito, alinha);
    c.coluna = QString::fromLatin1(coluna);
    return c;
}

// A band framed on its four sides.
void Moldura(TBandaRl *banda, qreal largura)
{
    // The height is read at this moment, so a band must have its final `altura` before it is
    // framed. The band's name makes each frame's name distinct.
    banda->Campo(QStringLiteral("Moldura") + banda->nome, QRectF(0, 0, largura, banda->altura)).moldura = true;
}

// Blanks around the number are accepted; an empty or non-numeric text counts as 0, so " 12 " gives
// 12 and "12a" gives 0.
int Contagem(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The query's rows with the two calculated fields.
class TFrmRelRozorovencia::TFonte : public rl::TFonteQueryRl {
public:
    using rl::TFonteQueryRl::TFonteQueryRl;
    // UF and DESC_MODULO are worked out from UNIDADE_ID and NOME_MOD, so the statement must select
    // those two columns. The base class is called by name because a plain Valor call would come
    // back to this override.
    QString Valor(const QString &coluna) const override
    {
        if (coluna.compare(QLatin1String("UF"), Qt::CaseInsensitive) == 0)
            return UF(rl::TFonteQueryRl::Valor(QStringLiteral("UNIDADE_ID")));
        if (coluna.compare(QLatin1String("DESC_MODULO"), Qt::CaseInsensitive) == 0)
            return DescModulo(rl::TFonteQueryRl::Valor(QStringLiteral("NOME_MOD")));
        return rl::TFonteQueryRl::Valor(coluna);
    }
};

// Only the first two characters of the key matter: a key beginning with "35" asks SiglaUF for
// "35". An exception leaves the cell blank instead of stopping the print.
QString TFrmRelRozorovencia::UF(const QString &unidadeId)
{
    try {
        return SiglaUF(unidadeId.left(2));
    } catch (const std::exception &) {
        return QString();
    }
}

// Whatever is neither MOD_BAS nor MOD_EQUIP, an empty name included, comes out as the
// professionals' module.
QString TFrmRelRozorovencia::DescModulo(const QString &nomeMod)
{
    if (nomeMod == QLatin1String("MOD_BAS"))
        return QStringLiteral("Módulo Básico");
    if (nomeMod == QLatin1String("MOD_EQUIP"))
        return QStringLiteral("Módulo Equipes");
    return QStringLiteral("Módulo Profissionais");
}

TFrmRelRozorovencia::TFrmRelRozorovencia(QWidget *parent)
    : TfrmRlPadrao(parent), IbRelConsist(dmMain ? &dmMain->ibDbMain : nullptr,
                                         dmMain ? &dmMain->ibtConsistConsulta : nullptr)
{
    setObjectName(QStringLiteral("FrmRelRozorovencia"));
    PreviewBiblioteca = true;
    QuickRep1.formato = rl::TFormatoPagina{612, 792};
    QuickRep1.margemEsquerda = QuickRep1.margemDireita = QuickRep1.margemSuperior = QuickRep1.margemInferior = kMargem;
    // Format and margins are set first because the usable width follows from them: 612 points less
    // two margins of about 28.35 leaves about 555.3. The positions below that use w adapt to it.
    const qreal w = QuickRep1.larguraUtil();
    m_fonte = std::make_unique<TFonte>(IbRelConsist);
    // The report holds a plain pointer here; m_fonte keeps the ownership and must stay alive while
    // the report can print.
    QuickRep1.fonte = m_fonte.get();

    // The page header of this report replaces the program's common one.
    TitleBand1 = PhbMBasico;
    TitleBand1->nome = QStringLiteral("TitleBand1");
    // The common header's fields go first, so that only the ones added below remain on the band.
    TitleBand1->campos.clear();
    TitleBand1->altura = 86;
    Moldura(TitleBand1, w);
    const quint16 centro = Qt::AlignCenter;
    const quint16 direita = Qt::AlignRight | Qt::AlignVCenter;
    Rotulo(TitleBand1, "QRLabel10", QRectF(3, 2, 230, 10), QStringLiteral("QZ / VUJ - GOLVEN"), true);
    Rotulo(TitleBand1, "QRLabel11", QRectF(3, 12, 230, 10), QStringLiteral("SECRETARIA DE ATENÇÃO À SAÚDE"), true);
    Rotulo(TitleBand1, "QRLabel12", QRectF(3, 22, 230, 10), QStringLiteral("TELMARO VERSÃO:3.1.70"), true);
    TCampoRl &titulo = Rotulo(TitleBand1, "QRSysData3", QRectF(235, 0, w - 470, 14), QStringLiteral("ZARVO"), true, centro);
    titulo.fonte = QStringLiteral("Times New Roman");
    titulo.tamanho = 12;
    Rotulo(TitleBand1, "QRSysData4", QRectF(w - 123, 2, 120, 10), QStringLiteral("Página: "), true, direita).sistema =
        TCampoRl::NumeroPagina;
    Rotulo(TitleBand1, "QRSysData7", QRectF(w - 123, 12, 120, 10), QStringLiteral("Data: "), true, direita).sistema =
        TCampoRl::Data;
    Rotulo(TitleBand1, "QRSysData8", QRectF(w - 123, 22, 120, 10), QStringLiteral("Hora: "), true, direita).sistema =
        TCampoRl::Hora;
    Rotulo(TitleBand1, "QRLabel13", QRectF(0, 36, w, 11), QStringLiteral("RELATÓRIOS DE OCORRÊNCIAS"), true, centro);
    // This field and QRLabel29 start empty; the accessors of the same names hand them out to be
    // filled before printing.
    Rotulo(TitleBand1, "QRLabel6", QRectF(0, 48, w, 11), QString(), false, centro);
    Rotulo(TitleBand1, "QRLabel29", QRectF(3, 60, w - 6, 11), QString());
    Rotulo(TitleBand1, "QRLabel30", QRectF(0, 72, w, 11), QStringLiteral("Gestor: "), false, centro);
    TitleBand1->AntesImprimir = [this](TBandaRl &b) {
        // The manager record is read again for every page header.
        m_gestor = TGestor();
        // m_gestor was emptied just before, so a name read for an earlier page cannot linger when
        // nothing is read now.
        if (dmConsultas)
            dmConsultas->RetornaGestor(m_gestor);
        b.AchaCampo(QStringLiteral("QRLabel30"))->texto = QStringLiteral("Gestor: ") + m_gestor.nomegestor;
        return true;
    };

    GHEstabelecimento = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("GHEstabelecimento"), 26);
    GHEstabelecimento->fundo = 0xEFEFEF; // light grey, 239 on each channel
    Moldura(GHEstabelecimento, w);
    Rotulo(GHEstabelecimento, "QRLabel1", QRectF(3, 2, 80, 11), QStringLiteral("Município"), true);
    Coluna(GHEstabelecimento, "QRDBText1", QRectF(90, 2, 20, 11), "UF");
    Coluna(GHEstabelecimento, "QRDBText2", QRectF(112, 2, 346, 11), "NOME_MUN");
    Rotulo(GHEstabelecimento, "QRLabel2", QRectF(3, 13, 80, 11), QStringLiteral("Estabelecimento"), true);
    Coluna(GHEstabelecimento, "QRDBText3", QRectF(90, 13, 368, 11), "NOME_FANTA");
    Coluna(GHEstabelecimento, "QRDBText4", QRectF(w - 83, 13, 80, 11), "VOLK", false, direita);
    // The group is keyed on UNIDADE_ID rather than on the printed name, so two establishments with
    // the same NOME_FANTA remain separate.
    QuickRep1.AdicionaGrupo({QStringLiteral("GHEstabelecimento"), QStringLiteral("UNIDADE_ID"), {}, GHEstabelecimento,
                             nullptr});

    GHModulo = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("GHModulo"), 24);
    Moldura(GHModulo, w);
    Coluna(GHModulo, "QRDBText5", QRectF(3, 1, 250, 11), "DESC_MODULO", true);
    Rotulo(GHModulo, "QRLabel3", QRectF(3, 12, 180, 11), QStringLiteral("Identificador"), true);
    Rotulo(GHModulo, "QRLabel4", QRectF(186, 12, 120, 11), QStringLiteral("Campo"), true);
    Rotulo(GHModulo, "QRLabel5", QRectF(309, 12, w - 312, 11), QStringLiteral("Código/Mensagem"), true);
    // Keyed on the raw NOME_MOD while the heading shows DESC_MODULO: two different module names
    // that both map to "Módulo Profissionais" are still two groups.
    QuickRep1.AdicionaGrupo({QStringLiteral("GHModulo"), QStringLiteral("NOME_MOD"), {}, GHModulo, nullptr});

    // The columns start at 3, 186 and 309 like the captions in GHModulo. Code and message share
    // the third caption, the message starting at 339 and ending 3 points before the right edge.
    DetailBand1 = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("DetailBand1"), 12);
    Moldura(DetailBand1, w);
    Coluna(DetailBand1, "QRDBText6", QRectF(3, 0, 180, 12), "IDENTIFICA");
    Coluna(DetailBand1, "QRDBText7", QRectF(186, 0, 120, 12), "CAMPO");
    Coluna(DetailBand1, "QRDBText8", QRectF(309, 0, 28, 12), "OCORRENCIA");
    Coluna(DetailBand1, "QRDBText9", QRectF(339, 0, w - 342, 12), "MENSAGEM");

    // The summary: a ruled table, the count right-aligned in the first
    // column and its caption in the second.
    SummaryBand1 = QuickRep1.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("SummaryBand1"), 8 + 16 * 12);
    struct Linha {
        const char *contagem; // empty for a group heading
        const char *legenda;
    };
    // These 16 rows are the 16 in the band's height, 8 + 16 * 12 = 200, so adding or removing a
    // row means changing that number too. The names in the first column are the ones the print
    // handler looks up.
    static const Linha linhas[] = {
        {"", "ESTABELECIMENTOS                    SUMÁRIO"},
        {"QRLabel16", "Prontos Para Exportação"},
        {"QRLabel15", "Foram Exportados"},
        {"QRLabel14", "Criticados sem condições para exportação"},
        {"QRLabel9", "Total"},
        {"", "PROFISSIONAIS"},
        {"QRLabel17", "Prontos para Exportação"},
        {"QRLabel18", "Foram Exportados"},
        {"QRLabel19", "Criticados"},
        {"QRLabel20", "Rejeitados por Estabelecimento Criticado"},
        {"QRLabel31", "Sem Vínculos"},
        {"", "EQUIPES"},
        {"QrLabelEquipePronta", "Prontos para Exportação"},
        {"QrLabelEquipeExportada", "Foram Exportados"},
        {"QrLabelEquipeCriticada", "Criticados"},
        {"QrLabelEquipeRejeitadoEstab", "Rejeitados por Estabelecimento Criticado"},
    };
    qreal y = 8;
    int n = 0;
    for (const Linha &l : linhas) {
        const bool cabecalho = !*l.contagem;
        // Headings have no count name and are numbered apart from the other rows, QRShape1 to
        // QRShape3.
        const QString nome = cabecalho ? QStringLiteral("QRShape%1").arg(++n) : QString::fromLatin1(l.contagem);
        if (cabecalho) {
            TCampoRl &c = Rotulo(SummaryBand1, nome.toLatin1().constData(), QRectF(100, y, 300, 12),
                                 QString::fromUtf8(l.legenda), true);
            c.moldura = true;
        } else {
            Rotulo(SummaryBand1, l.contagem, QRectF(100, y, 64, 12), QStringLiteral("0"), false, direita).moldura = true;
            // The caption gets a name of its own, such as QRLabel16Legenda, so that a lookup of
            // QRLabel16 finds the count. The temporary Latin-1 text lives until the end of the
            // statement, long enough for the call.
            Rotulo(SummaryBand1, (nome + QStringLiteral("Legenda")).toLatin1().constData(), QRectF(170, y, 230, 12),
                   QString::fromUtf8(l.legenda))
                .moldura = true;
        }
        y += 12;
    }
    SummaryBand1->AntesImprimir = [this](TBandaRl &b) {
        // The counts are read in every case, also when the band is not
        // printed.
        TInfoRl c;
        if (dmConsultas) {
            try {
                dmConsultas->ContaSituacaoRozorovencia(c);
            } catch (const std::exception &) {
                // A failure partway may have filled some fields; a new record keeps those partial
                // counts off the page, and the report still goes on.
                c = TInfoRl();
            }
        }
        const auto poe = [&b](const char *nome, int valor) {
            // The field found is used directly, so each name passed must be one that the table
            // above created.
            b.AchaCampo(QString::fromLatin1(nome))->texto = QString::number(valor);
        };
        // The members of TInfoRl serve as plain carriers here and their names say nothing of the
        // count: nome holds the ready establishments, info1 the exported and codigo the
        // criticised.
        poe("QRLabel16", Contagem(c.nome));
        poe("QRLabel15", Contagem(c.info1));
        poe("QRLabel14", Contagem(c.codigo));
        // The total is added up here rather than read: 10 ready, 5 exported and 2 criticised print
        // 17. Professionals and teams have no total row.
        poe("QRLabel9", Contagem(c.nome) + Contagem(c.info1) + Contagem(c.codigo));
        // From here on the info numbers do not follow the order of the rows, so check each against
        // its caption before moving one.
        poe("QRLabel17", Contagem(c.info3));
        poe("QRLabel18", Contagem(c.info4));
        poe("QRLabel19", Contagem(c.info2));
        poe("QRLabel20", Contagem(c.info6));
        poe("QRLabel31", Contagem(c.info5));
        poe("QrLabelEquipePronta", Contagem(c.info9));
        poe("QrLabelEquipeExportada", Contagem(c.info10));
        poe("QrLabelEquipeCriticada", Contagem(c.info8));
        poe("QrLabelEquipeRejeitadoEstab", Contagem(c.info11));
        // The answer decides whether the band is printed; any tag other than 1 leaves the summary
        // out.
        return SummaryBand1Tag == 1;
    };
}

TFrmRelRozorovencia::~TFrmRelRozorovencia()
{
    LiberaConsulta();
}

// Like the two accessors below, it searches the header band by name at each call, so the name must
// stay the same as in the constructor.
TCampoRl &TFrmRelRozorovencia::QRLabel6()
{
    return *TitleBand1->AchaCampo(QStringLiteral("QRLabel6"));
}

TCampoRl &TFrmRelRozorovencia::QRLabel13()
{
    return *TitleBand1->AchaCampo(QStringLiteral("QRLabel13"));
}

TCampoRl &TFrmRelRozorovencia::QRLabel29()
{
    return *TitleBand1->AchaCampo(QStringLiteral("QRLabel29"));
}

bool TFrmRelRozorovencia::AbreConsulta(const QString &sql, const TParametrosSql &parametros)
{
    try {
        IbRelConsist.close();
        // The former statement is dropped before the new one is looked at, so a blank `sql` leaves
        // no old report behind to be printed.
        IbRelConsist.setSql(QString());
        if (sql.trimmed().isEmpty())
            throw std::runtime_error("no statement");
        IbRelConsist.setSql(sql);
        for (const auto &p : parametros)
            IbRelConsist.setValue(p.first, p.second);
        // A read that is already running is joined. Nothing in this class ends the transaction,
        // which belongs to dmMain.
        if (!dmMain->ibtConsistConsulta.active())
            dmMain->ibtConsistConsulta.start();
        IbRelConsist.open();
    } catch (const std::exception &) {
        IbRelConsist.close();
        return false;
    }
    return true;
}

// Exceptions stop here because the destructor calls this, and one leaving a destructor would end
// the program. The query is detached even when closing fails; afterwards AbreConsulta has no
// database to open on.
void TFrmRelRozorovencia::LiberaConsulta()
{
    try {
        IbRelConsist.close();
        IbRelConsist.setSql(QString());
    } catch (const std::exception &) {
    }
    IbRelConsist.setTransaction(nullptr);
    IbRelConsist.setDatabase(nullptr);
}

void TFrmRelRozorovencia::QuickRep1BeforePrint(bool &PrintReport)
{
    // Printed also when the query is empty: one page with its header.
    TemDados = IbRelConsist.isOpen();
    // TemDados says only that the query is open, not that it has rows. After a failed AbreConsulta
    // the query is closed, so nothing is printed.
    PrintReport = TemDados;
}
