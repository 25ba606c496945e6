/*
 * Runs a listing described by a TDefListagem: the constructor turns its strips into report bands,
 * and printing then pulls rows through the definition's functions. QuickRep1BeforePrint clears the
 * state, holds the database read and opens the master cursor; m_fonte then delivers master rows
 * into L and m_fonteDetalhe detail rows into D. Steps that read data while printing go through
 * Protege, which turns an exception into one reported failure and stops further reading. The free
 * functions at the end are building blocks for definitions.
 */
#include "uRlListagem.h"

#include "FbDatabase.h"
#include "uDlgPadrao.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

using rl::TBandaRl;
using rl::TCampoRl;

TfrmRlListagem::TfrmRlListagem(TDefListagem def, QWidget *parent)
    : TfrmRlPadrao(parent),
      m_def(std::move(def)),
      m_fonte([this] {
          // When the opening step has already read the first row into L, that row is handed out
          // once without reading again; otherwise it would be skipped.
          if (m_primeiraLida) {
              m_primeiraLida = false;
              return true;
          }
          const bool ha = m_def.le && Protege([this] { return m_def.le(*this); });
          // The read is held until the last row: the headings' look-ups
          // run inside it without ending it under the open cursors.
          if (!ha)
              Solta();
          return ha;
      }),
      m_fonteDetalhe([this] { return m_temDetalhe && Protege([this] { return m_def.leDetalhe(*this); }); })
{
    setObjectName(m_def.nome);
    qrlTituloRelat().texto = m_def.titulo;
    qrlInfoAdicional().texto = m_def.info;
    // The report keeps pointers to m_fonte and m_fonteDetalhe, which are members so that they last
    // as long as the form.
    QuickRep1.fonte = &m_fonte;
    if (m_def.colunas)
        Monta(TBandaRl::CabecalhoColunas, QStringLiteral("ChildBand1"), *m_def.colunas);
    int n = 0;
    for (const TNivelRl &nivel : m_def.niveis) {
        ++n;
        rl::TGrupoRl g;
        g.nome = QStringLiteral("QRGroup%1").arg(n);
        // Copied out because nivel is only a loop reference, whereas the key function runs during
        // printing. A level without a key gives a constant empty text.
        auto chave = nivel.chave;
        g.chave = [this, chave] { return chave ? chave(*this) : QString(); };
        g.cabecalho = Monta(TBandaRl::CabecalhoGrupo, QStringLiteral("GroupHeaderBand%1").arg(n), nivel.cabecalho);
        if (nivel.rodape)
            g.rodape = Monta(TBandaRl::RodapeGrupo, QStringLiteral("GroupFooterBand%1").arg(n), *nivel.rodape);
        QuickRep1.AdicionaGrupo(g);
    }
    TBandaRl *linha = Monta(TBandaRl::Detalhe, QStringLiteral("DetailBand1"), m_def.linha);
    // A detail needs both a way to open it and a line to print; with only one of them the listing
    // stays single-level.
    if (m_def.abreDetalhe && m_def.linhaDetalhe) {
        rl::TSubDetalheRl s;
        s.mestre = linha;
        s.banda = Monta(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail1"), *m_def.linhaDetalhe);
        // An empty detail prints neither its captions nor its footer.
        auto soComDetalhe = [this](TBandaRl *b) {
            if (!b)
                return b;
            // Wraps the check Monta installed instead of replacing it. With no detail the && stops
            // first, so the band's labels are not even evaluated.
            auto antes = b->AntesImprimir;
            b->AntesImprimir = [this, antes](TBandaRl &banda) { return m_temDetalhe && (!antes || antes(banda)); };
            return b;
        };
        if (m_def.cabecalhoDetalhe)
            s.cabecalho = soComDetalhe(
                Monta(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRBand1"), *m_def.cabecalhoDetalhe));
        if (m_def.rodapeDetalhe)
            s.rodape =
                soComDetalhe(Monta(TBandaRl::RodapeSubDetalhe, QStringLiteral("QRBand2"), *m_def.rodapeDetalhe));
        s.abre = [this] {
            // Empties the previous master's detail row before opening, so nothing of it can show
            // if the new detail has no rows.
            D.clear();
            m_temDetalhe = Protege([this] { return m_def.abreDetalhe(*this); });
        };
        s.fonte = &m_fonteDetalhe;
        QuickRep1.AdicionaSubDetalhe(s);
    }
    if (m_def.resumo)
        Monta(TBandaRl::Resumo, QStringLiteral("SummaryBand1"), *m_def.resumo);
}

// Releases the held read before closing the cursors. Exceptions from close are swallowed because
// one leaving a destructor would end the program.
TfrmRlListagem::~TfrmRlListagem()
{
    Solta();
    // The master and detail cursors of the style B reports end with the form.
    if (m_def.estiloB && dmConsultas) {
        try {
            dmConsultas->qryConsultaRel1.close();
            dmConsultas->qryConsultaRel2.close();
        } catch (const std::exception &) {
            // A connection already gone has nothing left open.
        }
    }
}

// Creates a band from a strip, one field per label in the same order. The print function relies on
// that order, since it fills campos by index rather than by name.
TBandaRl *TfrmRlListagem::Monta(TBandaRl::Tipo tipo, const QString &nome, const TFaixaRl &faixa)
{
    TBandaRl *b = QuickRep1.AdicionaBanda(tipo, nome, faixa.altura);
    b->novaPagina = faixa.novaPagina;
    int k = 0;
    for (const TRotuloRl &r : faixa.rotulos) {
        TCampoRl &c = b->Campo(QStringLiteral("qrl%1").arg(++k), QRectF(r.x, r.y, r.w, 11));
        c.negrito = r.negrito;
        c.alinhamento = (r.alinha == 1 ? Qt::AlignHCenter : r.alinha == 2 ? Qt::AlignRight : Qt::AlignLeft)
                        | Qt::AlignVCenter;
    }
    // Copies, because the strip may be a temporary of the caller while the band prints later.
    const QList<TRotuloRl> rotulos = faixa.rotulos;
    const auto imprime = faixa.imprime;
    b->AntesImprimir = [this, rotulos, imprime](TBandaRl &banda) {
        // The labels' look-ups read the database too.
        return Protege([&] {
            for (int i = 0; i < rotulos.size(); ++i)
                banda.campos[static_cast<size_t>(i)].texto = rotulos[i].texto ? rotulos[i].texto(*this) : QString();
            // Asked after the texts are set, so imprime can rely on anything they changed; without
            // it the strip prints whenever no failure has occurred.
            return !imprime || imprime(*this);
        });
    };
    if (faixa.apos) {
        const auto apos = faixa.apos;
        b->AposImprimir = [this, apos](TBandaRl &) { apos(*this); };
    }
    return b;
}

// Runs one step and returns its answer, or false on failure. Callers treat false as "no more rows"
// or "do not print", so a failure ends the run through the normal path.
bool TfrmRlListagem::Protege(const std::function<bool()> &passo)
{
    // After a recorded failure no further step touches the database.
    if (FalhaDados)
        return false;
    QString erro;
    try {
        return passo();
    } catch (const db::Error &e) {
        erro = e.message();
    } catch (const std::exception &e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    // A cursor that fails half-way is a failure, never a shorter report.
    InformaFalhaDados(m_def.nome, QStringLiteral("QuickRep1NeedData"), erro);
    // Clearing TemDados before the message keeps a later failure from showing it again.
    if (TemDados) {
        TemDados = false;
        MensagemSimples(MensagemFalha());
    }
    Solta();
    return false;
}

// May be called any number of times: m_retida ensures that each hold is released once, and it is
// cleared before the call.
void TfrmRlListagem::Solta()
{
    if (m_retida && dmMain) {
        m_retida = false;
        dmMain->RetemConsulta(false);
    }
}

// Prepares a run and decides whether it prints. PrintReport becomes true only if the hold
// succeeds, the master opens and, where primeiraNaAbertura is set, a first row can be read.
void TfrmRlListagem::QuickRep1BeforePrint(bool &PrintReport)
{
    // Every run starts from zero counters and empty last keys.
    L.clear();
    D.clear();
    C.fill(0);
    for (QString &k : K)
        k.clear();
    m_temDetalhe = false;
    m_primeiraLida = false;
    // Comes after the clearing, so starting values set by the definition survive.
    if (m_def.inicia)
        m_def.inicia(*this);
    PrintReport = false;
    // Gives back a hold left over from an earlier run before asking for a new one.
    Solta();
    if (dmConsultas && dmMain && m_def.abre) {
        m_retida = dmMain->RetemConsulta(true);
        if (!m_retida) {
            InformaFalhaDados(m_def.nome, QStringLiteral("QuickRep1BeforePrint"),
                              QStringLiteral("a leitura não pôde ser iniciada"));
        } else {
            // Reset beforehand so that a false from abre can be told apart: flag set means the
            // cursor failed, flag clear is not reported as a failure.
            dmConsultas->UltimaAberturaRlFalhou = false;
            try {
                PrintReport = m_def.abre(*this);
                if (!PrintReport && dmConsultas->UltimaAberturaRlFalhou)
                    InformaFalhaDados(m_def.nome, QStringLiteral("QuickRep1BeforePrint"),
                                      QStringLiteral("o cursor do relatório não pôde ser aberto"));
            } catch (const db::Error &e) {
                InformaFalhaDados(m_def.nome, QStringLiteral("QuickRep1BeforePrint"), e.message());
            } catch (const std::exception &e) {
                InformaFalhaDados(m_def.nome, QStringLiteral("QuickRep1BeforePrint"), QString::fromLocal8Bit(e.what()));
            }
            if (PrintReport && m_def.primeiraNaAbertura && m_def.le) {
                // Reading ahead lets an empty result cancel the report before its first page. The
                // row stays in L, and m_primeiraLida tells m_fonte to deliver it.
                m_primeiraLida = Protege([this] { return m_def.le(*this); });
                PrintReport = m_primeiraLida;
            }
            // Without a print run m_fonte never reaches its last row, so the hold must be released
            // here.
            if (!PrintReport)
                Solta();
        }
    }
    // Last, because the base class receives the final decision.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}

// --- Helpers ---

bool LeLinhaQuery(db::Query &q, TLinhaRl &linha)
{
    // Cleared even when no row follows, so the caller is left with an empty row, not the previous
    // one.
    linha.clear();
    if (!q.isOpen() || q.eof()) {
        q.close();
        return false;
    }
    for (int i = 0; i < q.fieldCount(); ++i)
        linha.insert(q.fieldName(i).toLower(), q.asString(i));
    // Leaves the cursor one row ahead of the copy; anything needed from the query itself must be
    // read before this call.
    q.next();
    return true;
}

// Pairs the names with the fields of info in fixed order: the first name gets codigo, the second
// nome, the third info1. Names beyond the thirteenth are ignored.
TLinhaRl LinhaInfo(const TInfoRl &info, std::initializer_list<const char *> nomes)
{
    const QString *campos[] = {&info.codigo, &info.nome,  &info.info1, &info.info2, &info.info3,  &info.info4,
                               &info.info5,  &info.info6, &info.info7, &info.info8, &info.info9, &info.info10,
                               &info.info11};
    TLinhaRl linha;
    size_t k = 0;
    for (const char *n : nomes) {
        if (k >= std::size(campos))
            break;
        linha.insert(QString::fromLatin1(n), *campos[k++]);
    }
    return linha;
}

// Wraps a fixed text in a function, so that fixed and computed labels are handled alike by Monta.
TRotuloRl Rotulo(qreal x, qreal y, qreal w, const QString &texto, bool negrito, int alinha)
{
    return TRotuloRl{x, y, w, [texto](TfrmRlListagem &) { return texto; }, negrito, alinha};
}

TRotuloRl Valor(qreal x, qreal y, qreal w, TTextoRl texto, bool negrito, int alinha)
{
    return TRotuloRl{x, y, w, std::move(texto), negrito, alinha};
}

QList<TRotuloRl> Legendas(qreal y, std::initializer_list<TLegendaRl> legendas)
{
    QList<TRotuloRl> r;
    for (const TLegendaRl &l : legendas)
        r << Rotulo(l.x, y, l.w, QString::fromUtf8(l.texto), true, l.alinha);
    return r;
}

// A label is 11 high and starts at 1, so it ends at 12 within the strip's 14.
TFaixaRl FaixaLegendas(std::initializer_list<TLegendaRl> legendas)
{
    TFaixaRl f;
    f.altura = 14;
    f.rotulos = Legendas(1, legendas);
    return f;
}

// The label occupies 3 to 14, so altura should be at least 14 to hold it.
TFaixaRl FaixaTexto(TTextoRl texto, qreal altura)
{
    TFaixaRl f;
    f.altura = altura;
    f.rotulos << Valor(0, 3, 539, std::move(texto), true);
    return f;
}

// n is called twice for each printing, first for the text and then for the test, so it must not
// change what it counts. A total of 0 suppresses the strip.
TFaixaRl FaixaTotalSePositivo(const QString &prefixo, std::function<qint64(TfrmRlListagem &)> n)
{
    TFaixaRl f;
    f.altura = 16;
    f.rotulos << Valor(0, 3, 400, [prefixo, n](TfrmRlListagem &r) { return prefixo + QString::number(n(r)); }, true);
    f.imprime = [n](TfrmRlListagem &r) { return n(r) > 0; };
    return f;
}

// Returns an empty name when there is no code or no data module.
QString NomeMunicipio(const QString &codMun)
{
    QString nome;
    if (dmConsultas && !codMun.isEmpty())
        dmConsultas->BuscaNomeMunicipio(codMun, nome);
    return nome;
}

// The first filled filter wins: with both unidade and municipio given, the text starts with "Estab
// : ". The third filter counts only if it has a caption, and with no filter info is dropped.
QString InfoPorFiltro(const QString &unidade, const QString &municipio, const QString &terceiro,
                      const QString &rotuloTerceiro, const QString &info)
{
    if (!unidade.isEmpty())
        return QStringLiteral("Estab : ") + info;
    if (!municipio.isEmpty())
        return QStringLiteral("Município : ") + info;
    if (!terceiro.isEmpty() && !rotuloTerceiro.isEmpty())
        return rotuloTerceiro + info;
    return QString();
}

// The form is created on the heap without a parent and is not touched again after Fecha.
void ImprimeListagem(TDefListagem def, bool Visualiza, bool PermiteImprimir)
{
    auto *form = new TfrmRlListagem(std::move(def));
    form->ImprimeRelatorio(Visualiza, PermiteImprimir);
    form->Fecha();
}
