/*
 * Lays out a report grouped by municipality and feeds it from a forward-only query. The source
 * object reads one row at a time into m_registro; detail fields ask it for text by column name,
 * while the heading hook reads the same record directly. DefineOpcoesRl stores the filters that
 * QuickRep1BeforePrint uses to open the query, so it has to be called before printing. The counter
 * raised after each detail line becomes the total in the summary.
 */
#include "uRlProfNaoWuxEmEstabWUX.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

using rl::TBandaRl;
using rl::TCampoRl;

TfrmRlProfNaoWuxEmEstabWUX::TfrmRlProfNaoWuxEmEstabWUX(QWidget *parent)
    : TfrmRlPadrao(parent),
      // Style A2: each need-data reads one row into the record; the cursor
      // ends on an empty establishment key.
      m_fonte(
          [this] {
              m_registro = dmConsultas->LeRlProfNaoWuxEmEstabWux();
              return !m_registro.info6.isEmpty();
          },
          [this](const QString &coluna) -> QString {
              // Names are matched exactly, and an unknown one gives empty text instead of an
              // error. They must agree with the columns named by the group and the detail fields
              // below. For "estabelecimento", nome "A" and info1 "B" give "A - B".
              if (coluna == QLatin1String("cpf_prof")) return m_registro.info2;
              if (coluna == QLatin1String("cod_cns")) return m_registro.info3;
              if (coluna == QLatin1String("nome_prof")) return m_registro.info4;
              if (coluna == QLatin1String("cod_cbo")) return m_registro.info7;
              if (coluna == QLatin1String("cod_mun")) return m_registro.info5;
              if (coluna == QLatin1String("municipio")) return m_registro.codigo;
              if (coluna == QLatin1String("estabelecimento")) return m_registro.nome + QStringLiteral(" - ") + m_registro.info1;
              return QString();
          })
{
    setObjectName(QStringLiteral("frmRlProfNaoWuxEmEstabWUX"));
    qrlTituloRelat().texto =
        QStringLiteral("Relatório de Profissionais Não WUX em Estabelecimentos com convênio exclusivo WUX");
    // The report holds a pointer to a member, so m_fonte must stay alive while rows are read.
    QuickRep1.fonte = &m_fonte;

    // Municipality heading, on a page of its own, with the column captions.
    TBandaRl *municipio = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoGrupo, QStringLiteral("GroupHeaderBand1"), 34);
    municipio->novaPagina = true;
    TCampoRl &nome = municipio->Campo(QStringLiteral("qrlMunicipio"), QRectF(0, 4, 500, 12));
    nome.negrito = true;
    const struct {
        const char *nome, *texto;
        // Positions in points, with a gap of 2 between columns: "qrlCns" starts at 62 and is 80
        // wide, so "qrlNome" starts at 144.
        qreal x, w;
    } colunas[] = {{"qrlCpf", "CPF", 0, 60},       {"qrlCns", "CNS", 62, 80},     {"qrlNome", "Nome", 144, 150},
                   {"qrlCbo", "CBO", 296, 40},     {"qrlEstab", "Estabelecimento", 338, 200}};
    for (const auto &c : colunas)
        municipio->Campo(QString::fromLatin1(c.nome), QRectF(c.x, 20, c.w, 12), QString::fromUtf8(c.texto)).negrito = true;
    municipio->AntesImprimir = [this](TBandaRl &b) {
        // Printed when cod_mun changes; the engine's group says when.
        m_ultimoMunicipio = m_registro.info5;
        b.AchaCampo(QStringLiteral("qrlMunicipio"))->texto =
            QStringLiteral("Município : IBGE : ") + m_registro.info5 + QStringLiteral(" - ") + m_registro.codigo;
        return true;
    };
    QuickRep1.AdicionaGrupo({QStringLiteral("municipio"), QStringLiteral("cod_mun"), {}, municipio, nullptr});

    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("DetailBand1"), 12);
    const struct {
        const char *nome, *coluna;
        // x and w repeat those of the captions; a change here must be made there too, or the
        // captions no longer stand over their columns.
        qreal x, w;
    } campos[] = {{"qrdCpf", "cpf_prof", 0, 60},         {"qrdCns", "cod_cns", 62, 80},
                  {"qrdNome", "nome_prof", 144, 150},    {"qrdCbo", "cod_cbo", 296, 40},
                  {"qrdEstab", "estabelecimento", 338, 200}};
    for (const auto &c : campos)
        linha->Campo(QString::fromLatin1(c.nome), QRectF(c.x, 0, c.w, 12)).coluna = QString::fromLatin1(c.coluna);
    // Counts printed lines, so a professional listed at two establishments adds 2.
    linha->AposImprimir = [this](TBandaRl &) { ++m_contador; };

    TBandaRl *resumo = QuickRep1.AdicionaBanda(TBandaRl::Resumo, QStringLiteral("SummaryBand1"), 20);
    TCampoRl &total = resumo->Campo(QStringLiteral("qrlTotal"), QRectF(0, 6, 300, 12));
    total.negrito = true;
    // The text is set here and not in the constructor, because the count is known only once the
    // detail lines are printed.
    resumo->AntesImprimir = [this](TBandaRl &b) {
        b.AchaCampo(QStringLiteral("qrlTotal"))->texto = QStringLiteral("Total de Profissionais : ") + QString::number(m_contador);
        return true;
    };
}

void TfrmRlProfNaoWuxEmEstabWUX::DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    m_unidade = Unidade;
    m_municipio = Municipio;
    qrlInfoAdicional().texto = Info;
}

void TfrmRlProfNaoWuxEmEstabWUX::QuickRep1BeforePrint(bool &PrintReport)
{
    // Without this reset, a second run on the same form would add to the count of the first.
    m_contador = 0;
    m_ultimoMunicipio.clear();
    m_registro = TInfoRl();
    PrintReport = false;
    try {
        // PrintReport was set to false beforehand, so an exception leaves it false; a null
        // dmConsultas also gives false, without a message.
        PrintReport = dmConsultas && dmConsultas->AbreRlProfNaoWuxEmEstabWux(m_unidade, m_municipio);
    } catch (const db::Error &e) {
        InformaFalhaDados(QStringLiteral("uRlProfNaoWuxEmEstabWUX"), QStringLiteral("QuickRep1BeforePrint"), e.message());
    } catch (const std::exception &e) {
        InformaFalhaDados(QStringLiteral("uRlProfNaoWuxEmEstabWUX"), QStringLiteral("QuickRep1BeforePrint"),
                          QString::fromLocal8Bit(e.what()));
    }
    // Runs after a failure too, with PrintReport telling the base class how the opening went.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
