/*
 * Lays a banded report out into pages of positioned items. Prepara walks the data source row by
 * row, compares group keys and hands bands to ImprimeBanda, which measures a band, breaks the page
 * when it does not fit, appends its items and then prints its sub-details. The vertical position
 * m_y, the page being built and its band marks are shared state, so the order of steps matters.
 * NovaPagina and FechaPagina print the page bands through ImprimeBanda too. Open headings are
 * remembered so that they can be repeated after a break, and blocks already placed can be lifted
 * and set down on the next page.
 */
#include "uRlMotor.h"

#include "FbDatabase.h"
#include "uRlSaida.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace rl {

// Finds or creates: when the band already has a field of this name, that field comes back
// unchanged and the area and text passed in are ignored.
TCampoRl &TBandaRl::Campo(const QString &nomeCampo, const QRectF &area, const QString &texto)
{
    if (TCampoRl *c = AchaCampo(nomeCampo))
        return *c;
    TCampoRl c;
    c.nome = nomeCampo;
    c.area = area;
    c.texto = texto;
    campos.push_back(c);
    return campos.back();
}

TCampoRl *TBandaRl::AchaCampo(const QString &nomeCampo)
{
    for (TCampoRl &c : campos)
        if (c.nome == nomeCampo)
            return &c;
    return nullptr;
}

// An open query already stands on its first row, so the first call only reports whether there is
// one and later calls move on. Calling next at once would lose the first row. A closed query
// yields no rows.
bool TFonteQueryRl::Proximo()
{
    if (!m_q.isOpen())
        return false;
    if (m_primeira)
        m_primeira = false;
    else if (!m_q.eof())
        m_q.next();
    return !m_q.eof();
}

// The same first-row rule for a caller that walks a query itself and keeps the flag. The flag must
// be true before the first call; a closed query leaves it untouched.
bool ProximaLinha(db::Query &q, bool &primeira)
{
    if (!q.isOpen())
        return false;
    if (!primeira)
        q.next();
    primeira = false;
    return !q.eof();
}

// Past the last row this gives an empty text, which is what column fields of the closing group
// footers and of the summary get from such a source.
QString TFonteQueryRl::Valor(const QString &coluna) const
{
    if (!m_q.isOpen() || m_q.eof())
        return QString();
    return m_q.asString(coluna);
}

TRelatorioRl::TRelatorioRl() = default;
TRelatorioRl::~TRelatorioRl() = default;

// The report owns the band. The returned pointer stays good while further bands are added, because
// each band is allocated on its own; groups and sub-details compare bands by this pointer.
TBandaRl *TRelatorioRl::AdicionaBanda(TBandaRl::Tipo tipo, const QString &nome, qreal altura)
{
    m_bandas.push_back(std::make_unique<TBandaRl>(tipo, nome, altura));
    return m_bandas.back().get();
}

TBandaRl *TRelatorioRl::Banda(const QString &nome) const
{
    for (const auto &b : m_bandas)
        if (b->nome == nome)
            return b.get();
    return nullptr;
}

// The order of adding is the nesting order: the first group is the outermost, and its index is the
// level used throughout the layout.
TGrupoRl &TRelatorioRl::AdicionaGrupo(const TGrupoRl &grupo)
{
    m_grupos.push_back(grupo);
    return m_grupos.back();
}

TAgregadoRl &TRelatorioRl::AdicionaAgregado(const TAgregadoRl &agregado)
{
    m_agregados.push_back(agregado);
    return m_agregados.back();
}

// Sub-details of the same master print in the order they were added.
TSubDetalheRl &TRelatorioRl::AdicionaSubDetalhe(const TSubDetalheRl &sub)
{
    m_subdetalhes.push_back(sub);
    return m_subdetalhes.back();
}

// Reads from the source of the band now printing, so a callback inside a sub-detail sees the
// sub-detail's row, not the main one. With no current source the value is empty.
QString TRelatorioRl::Valor(const QString &coluna) const
{
    return m_fonteAtual ? m_fonteAtual->Valor(coluna) : QString();
}

// An unknown name gives 0, the same as a total that has not started.
double TRelatorioRl::Agregado(const QString &nome) const
{
    for (const TAgregadoRl &a : m_agregados)
        if (a.nome == nome)
            return a.total;
    return 0;
}

namespace {

// Positions are sums of heights, so tops this close count as the same line or the same place on
// the page.
constexpr qreal kMeioPontoMarca = 0.5;

QString Numero(double v)
{
    // Whole values lose their decimals: 12.0 prints as 12 and 12.5 as 12.50. The 1e15 bound keeps
    // the cast to a 64-bit integer in range.
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'f', 2);
}

} // namespace

// The first source that is set wins: system value, then aggregate, then column, then fixed text.
// The fixed text serves as a prefix for the first two but is left out when a column is printed.
// For the page total only the prefix is returned, with totalPaginas set, since the count is
// unknown while pages are still being made.
QString TRelatorioRl::TextoCampo(const TCampoRl &c, TFonteDadosRl *fonteBanda, bool &totalPaginas) const
{
    totalPaginas = false;
    switch (c.sistema) {
    case TCampoRl::NumeroPagina:
        return c.texto + QString::number(m_pagina);
    case TCampoRl::TotalPaginas:
        totalPaginas = true;
        return c.texto;
    case TCampoRl::Data:
        return c.texto + momento.date().toString(QStringLiteral("dd/MM/yyyy"));
    case TCampoRl::Hora:
        return c.texto + momento.time().toString(QStringLiteral("HH:mm:ss"));
    case TCampoRl::Nenhum:
        break;
    }
    if (!c.agregado.isEmpty())
        return c.texto + Numero(Agregado(c.agregado));
    if (!c.coluna.isEmpty())
        return fonteBanda ? fonteBanda->Valor(c.coluna) : QString();
    return c.texto;
}

void TRelatorioRl::ImprimeCabecalhosPagina()
{
    // The type decides the order first and the order of adding second, so column headings end up
    // lowest, next to the body.
    for (auto tipo : {TBandaRl::CabecalhoPagina, TBandaRl::Filha, TBandaRl::CabecalhoColunas})
        for (const auto &b : m_bandas)
            if (b->tipo == tipo)
                ImprimeBanda(b.get(), m_fonteAtual);
}

// Resets the page state before the headers print, as they already append to it and move m_y.
// m_inicioCorpo then marks the end of the headers; m_inicioLivre starts there too, but
// ImprimeBanda moves it below any repeated headings.
void TRelatorioRl::NovaPagina()
{
    m_atual = TPagina();
    m_inicioMarcas.clear();
    m_paginaAberta = true;
    ++m_pagina;
    m_y = margemSuperior;
    ImprimeCabecalhosPagina();
    m_inicioCorpo = m_y;
    m_inicioLivre = m_y;
}

void TRelatorioRl::FechaPagina()
{
    if (!m_paginaAberta)
        return;
    // After a failure or a cancel no further page is kept.
    if (m_falhou) {
        m_paginaAberta = false;
        m_atual = TPagina();
        return;
    }
    // The page footer sits at the foot of the page.
    qreal altura = 0;
    // Footers are stacked upwards from the bottom margin: on a page 842 high with a margin of 30
    // and footers of 20 in all, the first starts at 792. ImprimeBanda keeps the body above the
    // same limit through AlturaRodape.
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::RodapePagina)
            altura += b->altura;
    m_y = formato.altura - margemInferior - altura;
    m_paginaAberta = false;
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::RodapePagina) {
            m_paginaAberta = true;
            ImprimeBanda(b.get(), m_fonteAtual);
            m_paginaAberta = false;
        }
    // The page is stored before the progress callback is asked, so a cancel keeps the page just
    // finished. A cancel also sets m_falhou, which is the flag that stops the printing loops.
    if (!m_paginas->Adiciona(m_atual))
        m_falhou = true;
    else if (Progresso && !Progresso(m_paginas->Quantidade())) {
        m_cancelado = true;
        m_falhou = true;
    }
    m_atual = TPagina();
    // Page totals are cleared after the footer has printed them and before a band of the next page
    // is counted.
    ZeraAgregados(QString(), true);
}

qreal TRelatorioRl::AlturaRodape() const
{
    qreal rodape = 0;
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::RodapePagina)
            rodape += b->altura;
    return rodape;
}

// Gives the index of the group this band heads, 0 being the outermost, or -1 for a band that heads
// none.
int TRelatorioRl::NivelCabecalho(const TBandaRl *banda) const
{
    if (!banda || banda->tipo != TBandaRl::CabecalhoGrupo)
        return -1;
    for (std::size_t k = 0; k < m_grupos.size(); ++k)
        if (m_grupos[k].cabecalho == banda)
            return static_cast<int>(k);
    return -1;
}

bool TRelatorioRl::Mestre(const TBandaRl *banda) const
{
    // A sub-detail without a line band does not make its master a heading.
    return std::any_of(m_subdetalhes.begin(), m_subdetalhes.end(),
                       [banda](const TSubDetalheRl &s) { return s.mestre == banda && s.banda; });
}

qreal TRelatorioRl::AlturaSeguinte(const TBandaRl *banda) const
{
    // A heading keeps its first line with it: the headings inside it and
    // one line of the detail, the first line under a sub-detail's
    // captions, or under a master band its first sub-detail's captions and
    // first line.
    if (banda->tipo == TBandaRl::CabecalhoSubDetalhe) {
        for (const TSubDetalheRl &s : m_subdetalhes)
            if (s.cabecalho == banda && s.banda)
                return s.banda->altura;
        return 0;
    }
    if (banda->tipo != TBandaRl::CabecalhoGrupo) {
        for (const TSubDetalheRl &s : m_subdetalhes)
            if (s.mestre == banda && s.banda)
                return (s.cabecalho ? s.cabecalho->altura : 0) + s.banda->altura;
        return 0;
    }
    // With an outer heading, an inner heading of 15, a detail of 12 and a sub-detail with captions
    // of 10 and a line of 11, the outer heading reserves 15 + 12 + 21 = 48 and the inner one 33.
    // These are design heights, without the growth of wrapped text.
    qreal altura = 0;
    bool dentro = false;
    for (const TGrupoRl &g : m_grupos) {
        if (dentro && g.cabecalho)
            altura += g.cabecalho->altura;
        if (g.cabecalho == banda)
            dentro = true;
    }
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::Detalhe)
            return altura + b->altura + AlturaSeguinte(b.get());
    return altura;
}

// Numbers of the open headings from the outermost inwards, groups before masters;
// RepeteCabecalhosDe later repeats them in this order.
QList<int> TRelatorioRl::Abertos() const
{
    QList<int> r;
    for (const TCabecalhoAberto &c : m_gruposAbertos)
        if (c.aberto)
            r << c.numero;
    for (const TCabecalhoAberto &c : m_mestresAbertos)
        r << c.numero;
    return r;
}

void TRelatorioRl::MarcaContinuacao(qsizetype inicio)
{
    // The mark goes on the heading's first line, on the first of its texts
    // there that has room for it (a narrow caption seldom has, the value
    // beside it mostly does); failing that, on a later line; failing that,
    // after the first line's last text, where the page has room.
    static const QString marca = QStringLiteral(" (continuação)");
    QList<qsizetype> textos;
    for (qsizetype k = inicio; k < m_atual.itens.size(); ++k) {
        const TItemPagina &i = m_atual.itens[k];
        if (i.tipo == TItemPagina::Texto && !i.texto.trimmed().isEmpty())
            textos << k;
    }
    if (textos.isEmpty())
        return;
    std::stable_sort(textos.begin(), textos.end(), [this](qsizetype a, qsizetype b) {
        const QRectF &ra = m_atual.itens[a].area;
        const QRectF &rb = m_atual.itens[b].area;
        if (std::fabs(ra.top() - rb.top()) > kMeioPontoMarca)
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    for (qsizetype k : textos) {
        TItemPagina &i = m_atual.itens[k];
        // A text aligned to its right or centred would move under the mark.
        if ((i.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)) != 0)
            continue;
        // The box must hold the text and the mark together, otherwise the next candidate is tried.
        if (LarguraTexto(i.fonte, i.tamanho, i.negrito, i.texto + marca) <= i.area.width()) {
            i.texto += marca;
            return;
        }
    }
    const TItemPagina *ultimo = nullptr;
    const qreal topo = m_atual.itens[textos.front()].area.top();
    for (qsizetype k : textos) {
        const TItemPagina &i = m_atual.itens[k];
        if (std::fabs(i.area.top() - topo) <= kMeioPontoMarca && (!ultimo || i.area.right() > ultimo->area.right()))
            ultimo = &i;
    }
    // A copy, so that the mark takes over the font, and so that appending to the item list below
    // does not disturb it. The pointer is set by now: the first text in the sorted list always
    // matches its own top.
    TItemPagina m = *ultimo;
    const qreal fim = m.area.left() + LarguraTexto(m.fonte, m.tamanho, m.negrito, m.texto);
    const qreal largura = LarguraTexto(m.fonte, m.tamanho, m.negrito, marca.trimmed());
    // The mark starts a space after the text or 4 beyond its box, whichever is further right. A
    // text from 40 to 90 with a space of 3 in a box ending at 120 gives max(93, 124) = 124.
    const qreal x = std::max(fim + LarguraTexto(m.fonte, m.tamanho, m.negrito, QStringLiteral(" ")), m.area.right() + 4);
    if (x + largura > margemEsquerda + larguraUtil() + 0.01)
        return;
    m.texto = marca.trimmed();
    m.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    m.area = QRectF(x, m.area.top(), largura, m.area.height());
    m_atual.itens.append(m);
}

// The stored items have tops relative to their band, so moving them by m_y places them on this
// page. The mark is of the repeated kind, which keeps TiraCabecalhosDoPe from lifting it as a
// heading without lines. Marks and m_inicioMarcas must grow together, since they are read by the
// same index.
void TRelatorioRl::RepeteCabecalho(const TCabecalhoAberto &c, bool &primeiro)
{
    const qsizetype inicio = m_atual.itens.size();
    for (TItemPagina i : c.itens) {
        i.area.translate(0, m_y);
        m_atual.itens.append(i);
    }
    if (primeiro) {
        primeiro = false;
        MarcaContinuacao(inicio);
    }
    TMarcaBanda m;
    m.papel = TMarcaBanda::Repetido;
    m.numero = c.numero;
    m.topo = m_y;
    m.base = m_y + c.altura;
    m_atual.marcas.append(m);
    m_inicioMarcas.append(TInicio{inicio, false});
    m_y += c.altura;
}

void TRelatorioRl::RepeteCabecalhos(const QList<int> &levados)
{
    // A page that goes on under open headings repeats them, the first
    // marked as continued. The headings that come over whole with the band
    // that broke the page are not repeated.
    bool primeiro = true;
    for (const TCabecalhoAberto &c : m_gruposAbertos)
        if (c.aberto && !levados.contains(c.numero))
            RepeteCabecalho(c, primeiro);
    for (const TCabecalhoAberto &c : m_mestresAbertos)
        if (!levados.contains(c.numero))
            RepeteCabecalho(c, primeiro);
}

// Used before the summary, when the groups have already ended. Their stored items outlive the
// closing, so headings are looked up by number, whether open or not. A block without lines repeats
// nothing.
void TRelatorioRl::RepeteCabecalhosDe(const TBloco &bloco)
{
    // The headings the block's first line stood under, found among those
    // last printed (closed by now).
    QList<int> levados, cabecalhos;
    for (const TMarcaBanda &m : bloco.marcas) {
        if (m.papel == TMarcaBanda::Linha && cabecalhos.isEmpty())
            cabecalhos = m.cabecalhos;
        levados << m.numero;
    }
    bool primeiro = true;
    for (int numero : cabecalhos) {
        if (levados.contains(numero))
            continue;
        const TCabecalhoAberto *achado = nullptr;
        for (const TCabecalhoAberto &c : m_gruposAbertos)
            if (c.numero == numero)
                achado = &c;
        for (const TCabecalhoAberto &c : m_mestresAbertos)
            if (c.numero == numero)
                achado = &c;
        // A master is taken off the open list once its sub-details end, and captions are cleared
        // likewise; these two copies are what is left of them by the time of the summary.
        if (m_ultimoMestre.numero == numero)
            achado = &m_ultimoMestre;
        if (m_ultimasLegendas.numero == numero)
            achado = &m_ultimasLegendas;
        if (achado)
            RepeteCabecalho(*achado, primeiro);
    }
}

// Cuts everything from mark m to the end off the page and moves m_y back to where it began. The
// item starts are rebased to the block: starts 5 and 9 become 0 and 4. The copies must be taken
// before the lists are shortened. m must be the index of an existing mark.
TRelatorioRl::TBloco TRelatorioRl::Tira(qsizetype m)
{
    TBloco b;
    const qsizetype inicio = m_inicioMarcas[m].item;
    b.topo = m_atual.marcas[m].topo;
    b.altura = m_y - b.topo;
    b.itens = m_atual.itens.mid(inicio);
    b.marcas = m_atual.marcas.mid(m);
    for (qsizetype k = m; k < m_inicioMarcas.size(); ++k)
        b.inicios << TInicio{m_inicioMarcas[k].item - inicio, m_inicioMarcas[k].linha};
    m_atual.itens.resize(inicio);
    m_atual.marcas.resize(m);
    m_inicioMarcas.resize(m);
    m_y = b.topo;
    return b;
}

TRelatorioRl::TBloco TRelatorioRl::TiraCabecalhosDoPe()
{
    // Walks back over the headings at the very end of the page; a line or a repeated heading stops
    // it.
    qsizetype m = m_atual.marcas.size();
    while (m > 0 && m_atual.marcas[m - 1].papel == TMarcaBanda::Cabecalho)
        --m;
    // Headings that open the page's own lines stay: they would not fit any
    // better on the next.
    if (m == m_atual.marcas.size() || m_atual.marcas[m].topo <= m_inicioLivre + kMeioPontoMarca)
        return TBloco();
    return Tira(m);
}

TRelatorioRl::TBloco TRelatorioRl::TiraUltimaLinha()
{
    // The summary does not stand alone on the last page: the last line
    // and what printed after it (its group's totals) go with it.
    qsizetype m = m_atual.marcas.size();
    // Group footers also carry the line role, but their linha flag is false, so the search passes
    // over them to the last true detail line.
    while (m > 0 && !m_inicioMarcas[m - 1].linha)
        --m;
    if (m == 0 || m_atual.marcas[m - 1].topo <= m_inicioLivre + kMeioPontoMarca)
        return TBloco();
    // Only totals may follow the line in the block; if a heading was printed after it, nothing is
    // moved.
    for (qsizetype k = m; k < m_atual.marcas.size(); ++k)
        if (m_atual.marcas[k].papel != TMarcaBanda::Linha)
            return TBloco();
    // A line right under its heading takes the heading along.
    qsizetype inicio = m - 1;
    while (inicio > 0 && m_atual.marcas[inicio - 1].papel == TMarcaBanda::Cabecalho)
        --inicio;
    // If the block already starts the free part of the page, moving it would leave nothing but
    // headers behind.
    if (m_atual.marcas[inicio].topo <= m_inicioLivre + kMeioPontoMarca)
        return TBloco();
    return Tira(inicio);
}

// Puts a lifted block down at m_y, keeping its inner spacing. A block lifted at 700 and set down
// at 120 shifts by -580, so its item at 705 lands at 125. Marks and starts are shifted as well, so
// the block can be lifted again.
void TRelatorioRl::PoeBloco(const TBloco &bloco)
{
    const qreal d = m_y - bloco.topo;
    const qsizetype inicio = m_atual.itens.size();
    for (TItemPagina i : bloco.itens) {
        i.area.translate(0, d);
        m_atual.itens.append(i);
    }
    for (qsizetype k = 0; k < bloco.marcas.size(); ++k) {
        TMarcaBanda m = bloco.marcas[k];
        m.topo += d;
        m.base += d;
        m_atual.marcas.append(m);
        m_inicioMarcas.append(TInicio{inicio + bloco.inicios[k].item, bloco.inicios[k].linha});
    }
    m_y += bloco.altura;
}

namespace {

// A step of a band that grew: what lies from `base` down moves by `extra`.
struct Degrau {
    qreal base;
    qreal extra;
};

constexpr qreal kMeioPonto = 0.5;

qreal Deslocamento(const QList<Degrau> &degraus, qreal y)
{
    // Adds up the growth that ended above y. With steps of 12 at base 20 and 8 at base 40, a field
    // at 10 stays, one at 20 moves by 12 and one at 45 by 20.
    qreal d = 0;
    for (const Degrau &g : degraus)
        if (g.base <= y + kMeioPonto)
            d += g.extra;
    return d;
}

// The room a framed field's text keeps from its frame's sides.
qreal Recuo(const TCampoRl &c)
{
    return c.moldura ? 2.0 : 0.0;
}

// The height of one line of a field: its box when the box holds one line,
// a line of its face when the box holds several.
qreal AlturaLinha(const TCampoRl &c)
{
    const qreal linha = AlturaLinhaTexto(c.fonte, c.tamanho, c.negrito);
    // With a line of 11, a box of 14 counts as a single line and gives 14, while a box of 30 holds
    // several and gives 11.
    return c.area.height() < 2 * linha ? c.area.height() : linha;
}

} // namespace

// Prints one band and then its sub-details, breaking the page first if needed. Returns false, with
// nothing printed, for a null band, after a failure or when AntesImprimir refuses; callers can
// therefore pass optional bands unchecked. The steps depend on each other: measure, break, bring
// back headings, count, fill, mark, remember, advance.
bool TRelatorioRl::ImprimeBanda(TBandaRl *banda, TFonteDadosRl *fonteBanda)
{
    if (!banda || m_falhou)
        return false;
    TFonteDadosRl *anterior = m_fonteAtual;
    m_fonteAtual = fonteBanda;
    // Runs before the measuring and before any page break. A refused band takes no room, is not
    // counted in the aggregates and does not print its sub-details.
    if (banda->AntesImprimir && !banda->AntesImprimir(*banda)) {
        m_fonteAtual = anterior;
        return false;
    }
    const bool cabecalhoPagina = banda->tipo == TBandaRl::CabecalhoPagina || banda->tipo == TBandaRl::Filha
                                 || banda->tipo == TBandaRl::CabecalhoColunas
                                 || banda->tipo == TBandaRl::RodapePagina;
    // Fields on automatic wrap only in these two kinds of band; a field set to Quebra wraps in any
    // band.
    const bool cresce = banda->tipo == TBandaRl::Detalhe || banda->tipo == TBandaRl::SubDetalhe;
    auto quebra = [cresce](const TCampoRl &c) {
        return c.ajuste == TCampoRl::Quebra || (c.ajuste == TCampoRl::Automatico && cresce);
    };
    auto corta = [](const TCampoRl &c, QString texto) {
        if (c.corte > 0 && texto.size() > c.corte)
            texto.truncate(c.corte);
        return texto;
    };

    // The texts that go on in further lines are measured first: the band's
    // height decides where the page breaks. (A counter, a sum or a system
    // value is never one of them: those are known only once the band is
    // placed.)
    std::vector<QStringList> linhas(banda->campos.size());
    QList<Degrau> degraus;
    qreal extraBanda = 0;
    {
        std::size_t k = 0;
        for (const TCampoRl &c : banda->campos) {
            const std::size_t idx = k++;
            if (!c.visivel || c.sistema != TCampoRl::Nenhum || !c.agregado.isEmpty() || !quebra(c))
                continue;
            bool total = false;
            linhas[idx] = QuebraTexto(c.fonte, c.tamanho, c.negrito, corta(c, TextoCampo(c, fonteBanda, total)),
                                      c.area.width() - 2 * Recuo(c));
            if (linhas[idx].size() < 2)
                continue;
            // Three lines of 11 in a box of 30 need 3 more. Two lines need 22, so the box already
            // holds them and the band does not grow.
            const qreal extra = linhas[idx].size() * AlturaLinha(c) - c.area.height();
            if (extra <= 0)
                continue;
            // Fields ending at the same height share one step, which takes the largest need: 12
            // and 24 at the same base make the band 24 taller, not 36.
            auto g = std::find_if(degraus.begin(), degraus.end(), [&](const Degrau &d) {
                return std::fabs(d.base - c.area.bottom()) < kMeioPonto;
            });
            if (g == degraus.end())
                degraus.append(Degrau{c.area.bottom(), extra});
            else
                g->extra = std::max(g->extra, extra);
        }
        for (const Degrau &g : degraus)
            extraBanda += g.extra;
    }
    const qreal altura = banda->altura + extraBanda;

    // The closing has to come before the page break below, or the heading of the group that just
    // ended would be repeated above the new one.
    const int nivel = NivelCabecalho(banda);
    // A group heading closes the headings of its level and of the levels
    // inside it.
    if (nivel >= 0)
        for (std::size_t k = static_cast<std::size_t>(nivel); k < m_gruposAbertos.size(); ++k)
            m_gruposAbertos[k].aberto = false;
    bool quebrouPagina = false;
    TBloco levado;
    // Page bands skip this: they are printed from inside NovaPagina and FechaPagina, and breaking
    // the page for them would call those again.
    if (!cabecalhoPagina) {
        if (!m_paginaAberta)
            NovaPagina();
        // A heading that starts its own page does, unless the page holds
        // nothing yet below its headers.
        if (banda->novaPagina && m_y > m_inicioCorpo) {
            FechaPagina();
            NovaPagina();
            quebrouPagina = true;
        }
        const qreal limite = formato.altura - margemInferior - AlturaRodape();
        // With a limit of 792, a band of 12 at 770 that must keep 15 with it reaches 797 and moves
        // on. The test against m_inicioCorpo, and a single break instead of a loop, let a band
        // taller than a page print anyway rather than open pages without end.
        if (m_y + altura + AlturaSeguinte(banda) > limite && m_y > m_inicioCorpo) {
            // The headings left at the foot with none of their lines under
            // them (the first line wrapped taller than they reserved) go
            // on with this band.
            if (banda->tipo == TBandaRl::Resumo)
                levado = TiraUltimaLinha();
            else if (banda->tipo != TBandaRl::Titulo)
                levado = TiraCabecalhosDoPe();
            FechaPagina();
            NovaPagina();
            quebrouPagina = true;
        }
    }
    QList<int> levados;
    for (const TMarcaBanda &m : levado.marcas)
        levados << m.numero;
    if (quebrouPagina && banda->tipo == TBandaRl::Resumo)
        RepeteCabecalhosDe(levado);
    else if (quebrouPagina)
        RepeteCabecalhos(levados);
    // A sub-detail's lines go on under their captions on the next page.
    if (quebrouPagina && banda->tipo == TBandaRl::SubDetalhe && !m_legendasSub.isEmpty()
        && !levados.contains(m_numeroLegendasSub)) {
        // The start is noted before the items go in, to pair with the mark added below.
        m_inicioMarcas.append(TInicio{m_atual.itens.size(), false});
        for (TItemPagina i : m_legendasSub) {
            i.area.translate(0, m_y);
            m_atual.itens.append(i);
        }
        TMarcaBanda m;
        m.papel = TMarcaBanda::Repetido;
        m.numero = m_numeroLegendasSub;
        m.topo = m_y;
        m.base = m_y + m_alturaLegendasSub;
        m_atual.marcas.append(m);
        m_y += m_alturaLegendasSub;
    }
    // Set below the repeated headings but above the carried block. A carried heading thus counts
    // as opening the page and is not lifted from it again.
    if (quebrouPagina)
        m_inicioLivre = m_y;
    PoeBloco(levado);
    // Counted before the fields are filled, so that a line may print its
    // own running number.
    for (TAgregadoRl &a : m_agregados) {
        if (a.banda != banda)
            continue;
        // A callback takes precedence over the column. Column text that is empty or not a number
        // adds 0.
        if (a.tipo == TAgregadoRl::Contagem)
            a.total += 1;
        else if (a.valor)
            a.total += a.valor();
        else if (fonteBanda)
            a.total += fonteBanda->Valor(a.coluna).trimmed().toDouble();
    }
    const qsizetype primeiro = m_atual.itens.size();
    // The background goes in ahead of the band's texts and frames and uses the grown height.
    if (banda->fundo != TBandaRl::kSemFundo) {
        TItemPagina f;
        f.tipo = TItemPagina::Fundo;
        f.area = QRectF(margemEsquerda, m_y, larguraUtil(), altura);
        f.cor = banda->fundo;
        m_atual.itens.append(f);
    }
    std::size_t k = 0;
    for (const TCampoRl &c : banda->campos) {
        const std::size_t idx = k++;
        if (!c.visivel)
            continue;
        // Where the band grew above it, the field moves down; the frame of
        // a field as high as the band grows with it, its text stays on the
        // band's first line.
        QRectF area = c.area;
        // In a band of 14, a field from 0 to 14 is full height: its frame stretches with the band.
        // Other fields keep their height and move down by the growth above them.
        const bool alturaBanda = area.top() <= kMeioPonto && area.bottom() >= banda->altura - kMeioPonto;
        if (!alturaBanda)
            area.translate(0, Deslocamento(degraus, area.top()));
        QRectF moldura = area;
        if (alturaBanda)
            moldura.setHeight(area.height() + extraBanda);
        if (linhas[idx].size() > 1)
            moldura.setHeight(std::max(moldura.height(), linhas[idx].size() * AlturaLinha(c)));
        area.translate(margemEsquerda, m_y);
        moldura.translate(margemEsquerda, m_y);
        // The text of a framed field keeps clear of its frame's sides.
        area.adjust(Recuo(c), 0, -Recuo(c), 0);
        if (c.moldura) {
            TItemPagina m;
            m.tipo = TItemPagina::Retangulo;
            m.area = moldura;
            m_atual.itens.append(m);
        }
        bool total = false;
        QStringList textos;
        if (!linhas[idx].isEmpty())
            textos = linhas[idx];
        else {
            const QString texto = corta(c, TextoCampo(c, fonteBanda, total));
            // The page count is not known yet: its few digits are left to
            // the room its box keeps for them.
            textos << (total ? texto : EncurtaTexto(c.fonte, c.tamanho, c.negrito, texto, c.area.width() - 2 * Recuo(c)));
        }
        // An empty text leaves no item, though its frame has already been added. The page total is
        // kept even with an empty prefix, as its number comes later.
        if (textos.size() == 1 && textos.front().isEmpty() && !total)
            continue;
        TItemPagina i;
        i.tipo = total ? TItemPagina::TotalPaginas : TItemPagina::Texto;
        i.fonte = c.fonte;
        i.tamanho = c.tamanho;
        i.negrito = c.negrito;
        i.alinhamento = c.alinhamento;
        if (textos.size() == 1) {
            i.area = area;
            i.texto = textos.front();
            m_atual.itens.append(i);
            continue;
        }
        const qreal h = AlturaLinha(c);
        for (qsizetype l = 0; l < textos.size(); ++l) {
            i.area = QRectF(area.left(), area.top() + l * h, area.width(), h);
            i.texto = textos[l];
            m_atual.itens.append(i);
        }
    }
    const bool mestre = !cabecalhoPagina && Mestre(banda);
    // Titles, summaries and page bands leave no mark, so they are never lifted to another page on
    // their own account.
    if (!cabecalhoPagina && banda->tipo != TBandaRl::Titulo && banda->tipo != TBandaRl::Resumo) {
        TMarcaBanda m;
        m.topo = m_y;
        m.base = m_y + altura;
        if (nivel >= 0 || mestre || banda->tipo == TBandaRl::CabecalhoSubDetalhe) {
            m.papel = TMarcaBanda::Cabecalho;
            m.numero = ++m_cabecalhos;
        } else {
            // The line records which headings it stands under, because they may be closed by the
            // time the summary takes it to a new page.
            m.cabecalhos = Abertos();
            if (banda->tipo == TBandaRl::SubDetalhe && !m_legendasSub.isEmpty())
                m.cabecalhos << m_numeroLegendasSub;
        }
        m_atual.marcas.append(m);
        m_inicioMarcas.append(
            TInicio{primeiro, m.papel == TMarcaBanda::Linha
                                  && (banda->tipo == TBandaRl::Detalhe || banda->tipo == TBandaRl::SubDetalhe)});
    }
    // Keeps the band's items with tops relative to the band, ready to be repeated anywhere. It
    // must run before m_y advances and before sub-details add items of their own.
    auto guarda = [&](TCabecalhoAberto &c) {
        c.itens = m_atual.itens.mid(primeiro);
        for (TItemPagina &i : c.itens)
            i.area.translate(0, -m_y);
        c.altura = altura;
        c.numero = m_cabecalhos;
        c.aberto = true;
    };
    if (nivel >= 0)
        guarda(m_gruposAbertos[static_cast<std::size_t>(nivel)]);
    if (mestre)
        guarda(m_ultimoMestre);
    if (banda->tipo == TBandaRl::CabecalhoSubDetalhe) {
        m_legendasSub = m_atual.itens.mid(primeiro);
        for (TItemPagina &i : m_legendasSub)
            i.area.translate(0, -m_y);
        m_alturaLegendasSub = altura;
        m_numeroLegendasSub = m_cabecalhos;
        m_ultimasLegendas.itens = m_legendasSub;
        m_ultimasLegendas.altura = altura;
        m_ultimasLegendas.numero = m_cabecalhos;
    }
    m_y += altura;
    // Called with m_y already below the band but with the band's own source still current.
    if (banda->AposImprimir)
        banda->AposImprimir(*banda);
    m_fonteAtual = anterior;
    if (!cabecalhoPagina) {
        // The master counts as open just while its sub-details print, so a break among them
        // repeats it. The list holds a copy because a nested master overwrites m_ultimoMestre.
        if (mestre)
            m_mestresAbertos.push_back(m_ultimoMestre);
        ImprimeSubDetalhes(banda);
        if (mestre)
            m_mestresAbertos.pop_back();
    }
    return true;
}

// Prints the sub-details hanging from this band for its current row. Nesting comes from recursion:
// a sub-detail line goes through ImprimeBanda, which calls back here. Captions and footer print
// even when the source has no rows.
void TRelatorioRl::ImprimeSubDetalhes(TBandaRl *mestre)
{
    for (TSubDetalheRl &s : m_subdetalhes) {
        if (s.mestre != mestre)
            continue;
        // Runs once per printed master, before the first Proximo, so the source can be set up for
        // the master's row.
        if (s.abre)
            s.abre();
        // The captions of an outer sub-detail come back once this one ends.
        const QList<TItemPagina> legendas = m_legendasSub;
        const qreal alturaLegendas = m_alturaLegendasSub;
        m_legendasSub.clear();
        m_alturaLegendasSub = 0;
        ImprimeBanda(s.cabecalho, s.fonte);
        while (!m_falhou && s.fonte && s.fonte->Proximo())
            ImprimeBanda(s.banda, s.fonte);
        m_legendasSub = legendas;
        m_alturaLegendasSub = alturaLegendas;
        ImprimeBanda(s.rodape, s.fonte);
    }
}

QString TRelatorioRl::ChaveGrupo(const TGrupoRl &g) const
{
    if (g.chave)
        return g.chave();
    return fonte ? fonte->Valor(g.coluna) : QString();
}

void TRelatorioRl::ZeraAgregados(const QString &grupo, bool pagina)
{
    // An empty group name matches nothing here, so closing a page leaves alone the totals that
    // have neither a group nor the page flag; those run on to the end of the report.
    for (TAgregadoRl &a : m_agregados)
        if ((pagina && a.zeraPorPagina) || (!grupo.isEmpty() && a.grupo == grupo))
            a.total = 0;
}

// Runs the whole layout into paginas, clearing it first. Returns false if AntesImprimir refuses, a
// page cannot be stored or the progress callback cancels; in the last two cases the pages stored
// so far remain.
bool TRelatorioRl::Prepara(TPaginasRl &paginas)
{
    m_paginas = &paginas;
    paginas.Limpa();
    paginas.Formato = formato;
    m_pagina = 0;
    m_falhou = false;
    m_cancelado = false;
    m_paginaAberta = false;
    // One slot per group, as ImprimeBanda indexes this list by group level.
    m_gruposAbertos.assign(m_grupos.size(), TCabecalhoAberto());
    m_mestresAbertos.clear();
    m_ultimoMestre = TCabecalhoAberto();
    m_ultimasLegendas = TCabecalhoAberto();
    m_legendasSub.clear();
    m_alturaLegendasSub = 0;
    m_cabecalhos = 0;
    m_fonteAtual = nullptr;
    // Fixed once, so that the date and time fields agree on all pages.
    if (!momento.isValid())
        momento = QDateTime::currentDateTime();
    for (TAgregadoRl &a : m_agregados)
        a.total = 0;
    if (AntesImprimir && !AntesImprimir())
        return false;

    // Set before the first page opens, since its headers may already read columns. An open query
    // stands on its first row even before Proximo is called.
    m_fonteAtual = fonte;
    NovaPagina();
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::Titulo)
            ImprimeBanda(b.get(), fonte);

    TBandaRl *detalhe = nullptr;
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::Detalhe) {
            detalhe = b.get();
            break;
        }

    const int niveis = static_cast<int>(m_grupos.size());
    QStringList chaves(niveis);
    // Without a source the detail prints exactly once. With a source that has no rows, the group
    // bands and the detail are skipped, but titles, summary and page bands still print.
    bool temLinha = fonte ? fonte->Proximo() : true;
    if (temLinha)
        for (int k = 0; k < niveis; ++k) {
            chaves[k] = ChaveGrupo(m_grupos[k]);
            ImprimeBanda(m_grupos[k].cabecalho, fonte);
        }
    while (temLinha && !m_falhou) {
        ImprimeBanda(detalhe, fonte);
        // The source moves on before the footers print, because the new row's keys decide which
        // groups end. A column read in a footer thus comes from the next row, while the aggregates
        // still hold the group that ended.
        temLinha = fonte ? fonte->Proximo() : false;
        // The outermost group whose key changed ends with every group inside.
        int mudou = niveis;
        if (!temLinha) {
            mudou = 0;
        } else {
            // With groups by state and city, going from A/x to A/y gives 1 and ends just the city.
            // Going from A/x to B/x gives 0 and ends both, although the city's key is the same.
            for (int k = 0; k < niveis; ++k)
                if (ChaveGrupo(m_grupos[k]) != chaves[k]) {
                    mudou = k;
                    break;
                }
        }
        // Footers run from the innermost group outwards. A group is closed and its totals cleared
        // after its footer, so that a page break at the footer still repeats the heading and the
        // footer still finds its sums.
        for (int k = niveis - 1; k >= mudou; --k) {
            ImprimeBanda(m_grupos[k].rodape, fonte);
            m_gruposAbertos[static_cast<std::size_t>(k)].aberto = false;
            ZeraAgregados(m_grupos[k].nome, false);
        }
        if (temLinha)
            for (int k = mudou; k < niveis; ++k) {
                chaves[k] = ChaveGrupo(m_grupos[k]);
                ImprimeBanda(m_grupos[k].cabecalho, fonte);
            }
    }
    for (const auto &b : m_bandas)
        if (b->tipo == TBandaRl::Resumo)
            ImprimeBanda(b.get(), fonte);
    // The last page is stored here, so a failure at this point still reaches the result below.
    FechaPagina();
    m_fonteAtual = nullptr;
    return !m_falhou;
}

} // namespace rl
