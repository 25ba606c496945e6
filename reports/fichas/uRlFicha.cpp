/*
 * Lays out captioned and framed boxes on report bands, fills them by name, and drives the
 * establishment cursor that module sheets print from. Constructors place the fields once; at print
 * time a band is cleared with Limpa and written with Poe, which find fields by the name prefix and
 * name given at layout. Coded values are described from lists that CarregaListasCodigos must have
 * loaded beforehand. Openers run through Abre, so a database failure is reported and the report
 * gets false instead of an exception. TfrmRlModulo adds a cursor that replaces Estabelecimento
 * with each record until one arrives without unidade_id.
 */
#include "uRlFicha.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

using rl::TBandaRl;
using rl::TCampoRl;

namespace {

// With the gap of 2 that Linha adds, one row of boxes takes 8 + 12 + 2 = 22 units of height.
constexpr qreal kAlturaRotulo = 8;
constexpr qreal kAlturaCaixa = 12;

} // namespace

TfrmRlFicha::TfrmRlFicha(QWidget *parent) : TfrmRlPadrao(parent) {}

TCampoRl &TfrmRlFicha::Rotulo(TBandaRl *b, const QString &nome, const QRectF &area, const QString &texto, bool negrito)
{
    TCampoRl &c = b->Campo(nome, area, texto);
    c.tamanho = negrito ? 7.5 : 6;
    c.negrito = negrito;
    return c;
}

TCampoRl &TfrmRlFicha::Valor(TBandaRl *b, const QString &nome, const QRectF &area)
{
    TCampoRl &c = b->Campo(nome, area);
    c.tamanho = 7;
    return c;
}

// Box names must start with a three-letter prefix, since the caption's name is made by swapping
// it: "qrdCpf" gets the caption "qrlCpf". The captions are dereferenced, so a box without one
// passes "" and not null.
qreal TfrmRlFicha::Linha(TBandaRl *b, qreal y, std::initializer_list<TCaixa> caixas, qreal x)
{
    for (auto c = caixas.begin(); c != caixas.end(); ++c) {
        const QString nome = QString::fromLatin1(c->nome);
        // A caption stands over its own box and the boxes after it that
        // have none ("Código e Nome da Área/Equipe" over the code and the
        // name).
        qreal largura = c->largura;
        // The sum stops at the next box that has a caption of its own. Widths 50 and 150, the
        // second without caption, give the first caption 200.
        for (auto d = c + 1; d != caixas.end() && !*d->rotulo; ++d)
            largura += d->largura;
        Rotulo(b, QStringLiteral("qrl") + nome.mid(3), QRectF(x, y, largura, kAlturaRotulo), QString::fromUtf8(c->rotulo));
        // The frame is 2 narrower than its column while x advances by the full width, which leaves
        // a gap between neighbours: a box of 90 at x 0 ends at 88 and the next starts at 90.
        TCampoRl &v = Valor(b, nome, QRectF(x, y + kAlturaRotulo, c->largura - 2, kAlturaCaixa));
        v.moldura = true;
        x += c->largura;
    }
    return y + kAlturaRotulo + kAlturaCaixa + 2;
}

qreal TfrmRlFicha::Secao(TBandaRl *b, qreal y, const QString &texto)
{
    // The name takes the band's current field count, so several headings on one band get different
    // names. The prefix "qrs" keeps the heading out of reach of Limpa.
    TCampoRl &c = Rotulo(b, QStringLiteral("qrs%1").arg(b->campos.size()), QRectF(0, y, QuickRep1.larguraUtil(), 11),
                         texto, true);
    c.moldura = true;
    c.alinhamento = Qt::AlignCenter;
    return y + 13;
}

// The box takes 10 units and the caption starts 12 to the right of x, so a box at 262 with a
// caption of 14 returns 288.
qreal TfrmRlFicha::CaixaX(TBandaRl *b, qreal x, qreal y, const QString &rotulo, const QString &nome, qreal larguraRotulo)
{
    TCampoRl &v = Valor(b, nome, QRectF(x, y, 10, 10));
    v.moldura = true;
    v.alinhamento = Qt::AlignCenter;
    Rotulo(b, QStringLiteral("qrl") + nome.mid(3), QRectF(x + 12, y, larguraRotulo, 10), rotulo);
    return x + 12 + larguraRotulo;
}

void TfrmRlFicha::Limpa(TBandaRl &b)
{
    // Only names with the prefix "qrd" are emptied; captions (qrl), headings (qrs) and signature
    // frames (qrf) keep the text set at layout.
    for (TCampoRl &c : b.campos)
        if (c.nome.startsWith(QLatin1String("qrd")))
            c.texto.clear();
}

void TfrmRlFicha::Poe(TBandaRl &b, const char *nome, const QString &texto)
{
    // A name that the band does not have is ignored without notice, so a misspelt name shows up
    // only as an empty box.
    if (TCampoRl *c = b.AchaCampo(QString::fromLatin1(nome)))
        c->texto = texto;
}

void TfrmRlFicha::AdicionaRodapeAssinaturas()
{
    TBandaRl *rodape = QuickRep1.AdicionaBanda(TBandaRl::RodapePagina, QStringLiteral("QRBandRodape"), 68);
    const char *const assinaturas[] = {"Assinatura e Carimbo do(a) Cadastrador(a)",
                                       "Assinatura e Carimbo do Diretor da Unidade",
                                       "Assinatura e Carimbo do(a) Gestor Municipal do WUX",
                                       "Assinatura e Carimbo do(a) Gestor Estadual do WUX"};
    // Two boxes a row, each wide enough for its caption on one line.
    const qreal w = QuickRep1.larguraUtil() / 2;
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row: the fourth box (k = 3) stands at x = w, y = 36
        // and ends at 66, inside the band height of 68.
        const qreal x = (k % 2) * w, y = 4 + (k / 2) * 32;
        TCampoRl &quadro = rodape->Campo(QStringLiteral("qrfAssinatura%1").arg(k + 1), QRectF(x, y, w - 4, 30));
        quadro.moldura = true;
        Rotulo(rodape, QStringLiteral("qrlAssinatura%1").arg(k + 1), QRectF(x + 2, y + 2, w - 100, 9),
               QString::fromUtf8(assinaturas[k]));
        Rotulo(rodape, QStringLiteral("qrlData%1").arg(k + 1), QRectF(x + w - 90, y + 2, 80, 9), QStringLiteral("Data"));
    }
}

rl::TSubDetalheRl &TfrmRlFicha::SubDetalhe(TBandaRl *mestre, TBandaRl *cabecalho, TBandaRl *banda, TBandaRl *rodape,
                                           std::function<QList<int>()> posicoes,
                                           std::function<void(TBandaRl &, int)> preenche)
{
    // The entry is built with an empty function and gets its real source below, because that
    // source needs the entry's own address. A deque keeps the addresses of its elements when more
    // are added at the end, so the pointers held by the lambdas and by the sub-detail stay valid;
    // a vector would not guarantee that.
    m_linhas.emplace_back(std::function<bool()>());
    TLinhasSub *l = &m_linhas.back();
    // The index moves before the test. Three positions give true at 0, 1 and 2 and false at 3; an
    // empty list ends at once.
    l->fonte = rl::TFonteFuncaoRl([l] { return ++l->indice < l->posicoes.size(); });
    if (banda)
        banda->AntesImprimir = [l, preenche](TBandaRl &b) {
            Limpa(b);
            preenche(b, l->posicoes.value(l->indice));
            return true;
        };
    rl::TSubDetalheRl s;
    s.mestre = mestre;
    s.cabecalho = cabecalho;
    s.banda = banda;
    s.rodape = rodape;
    s.fonte = &l->fonte;
    // Rebuilds the positions for the current master record and puts the index before the first
    // one, so the lines of the previous master are not reused.
    s.abre = [l, posicoes] {
        l->posicoes = posicoes ? posicoes() : QList<int>();
        l->indice = -1;
    };
    return QuickRep1.AdicionaSubDetalhe(s);
}

void TfrmRlFicha::CarregaListasCodigos(std::initializer_list<int> lookups)
{
    if (!dmConsultas)
        return;
    for (int lookup : lookups) {
        QStringList codigos, nomes;
        try {
            // The two lists run in parallel: the name at an index belongs to the code at the same
            // index.
            dmConsultas->CarregaCombo(lookup, codigos, nomes);
        } catch (const db::Error &) {
            // A list that cannot be read leaves its boxes empty.
            codigos.clear();
            nomes.clear();
        }
        for (QString &n : nomes)
            n = n.toUpper();
        m_listasCodigos.insert(lookup, {codigos, nomes});
    }
}

QString TfrmRlFicha::DescricaoCodigo(int lookup, const QString &codigo)
{
    const auto it = m_listasCodigos.constFind(lookup);
    if (it == m_listasCodigos.constEnd())
        return QString();
    // Lista1 and Lista2 are overwritten here and keep the last list consulted, whether or not the
    // code is found in it.
    Lista1 = it->first;
    Lista2 = it->second;
    const int k = Lista1.indexOf(codigo);
    return k < 0 ? QString() : Lista2.value(k);
}

bool TfrmRlFicha::Abre(const char *unidade, const std::function<bool()> &abre)
{
    if (!dmConsultas)
        return false;
    try {
        const bool tem = abre();
        // A false result can mean no rows or a failed open; the flag of the query layer tells them
        // apart, and only the failure is reported.
        if (!tem && dmConsultas->UltimaAberturaRlFalhou)
            InformaFalhaDados(QString::fromLatin1(unidade), QStringLiteral("QuickRep1BeforePrint"),
                              QStringLiteral("falha ao abrir o cursor do relatório"));
        return tem;
    } catch (const db::Error &e) {
        InformaFalhaDados(QString::fromLatin1(unidade), QStringLiteral("QuickRep1BeforePrint"), e.message());
    } catch (const std::exception &e) {
        InformaFalhaDados(QString::fromLatin1(unidade), QStringLiteral("QuickRep1BeforePrint"),
                          QString::fromLocal8Bit(e.what()));
    }
    return false;
}

// ---------------------------------------------------------------------------

TfrmRlModulo::TfrmRlModulo(const QString &titulo, int modulo, const char *unidade, QWidget *parent)
    : TfrmRlFicha(parent), m_modulo(modulo), m_nomeUnidade(unidade),
      m_fonte([this] {
          if (!dmConsultas)
              return false;
          try {
              Estabelecimento = dmConsultas->ProximoEstabelecimentoRl(m_modulo);
          } catch (const db::Error &e) {
              InformaFalhaDados(QString::fromLatin1(m_nomeUnidade), QStringLiteral("QuickRep1NeedData"), e.message());
              return false;
          }
          // A record with an empty unidade_id marks the end of the cursor.
          return !Estabelecimento.unidade_id.isEmpty();
      })
{
    qrlTituloRelat().texto = titulo;
    QuickRep1.fonte = &m_fonte;
    // The height starts at 0; the sheet that derives from this form adds its boxes and then sets
    // it.
    QRBand1 = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBand1"), 0);
    QRBand1->novaPagina = true;
    AdicionaRodapeAssinaturas();
}

void TfrmRlModulo::DefineOpcoesRl(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    // The filters are only stored here and read when the report opens its cursor, so they have to
    // be set before printing.
    m_unidade = Unidade;
    m_municipio = Municipio;
    qrlInfoAdicional().texto = Info;
}

void TfrmRlModulo::QuickRep1BeforePrint(bool &PrintReport)
{
    // Drops the record left by an earlier run before the cursor is opened again.
    Estabelecimento = TEstabelecimento();
    PrintReport = Abre(m_nomeUnidade, [this] {
        return dmConsultas->AbreRlEstabelecimentos(m_unidade, m_municipio, m_cnpjMant);
    });
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
