#include "uRlMotor.h"

#include "FbDatabase.h"

#include <QDateTime>

#include <cmath>

namespace rl {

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

bool ProximaLinha(db::Query &q, bool &primeira)
{
    if (!q.isOpen())
        return false;
    if (!primeira)
        q.next();
    primeira = false;
    return !q.eof();
}

QString TFonteQueryRl::Valor(const QString &coluna) const
{
    if (!m_q.isOpen() || m_q.eof())
        return QString();
    return m_q.asString(coluna);
}

TRelatorioRl::TRelatorioRl() = default;
TRelatorioRl::~TRelatorioRl() = default;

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

TSubDetalheRl &TRelatorioRl::AdicionaSubDetalhe(const TSubDetalheRl &sub)
{
    m_subdetalhes.push_back(sub);
    return m_subdetalhes.back();
}

QString TRelatorioRl::Valor(const QString &coluna) const
{
    return m_fonteAtual ? m_fonteAtual->Valor(coluna) : QString();
}

double TRelatorioRl::Agregado(const QString &nome) const
{
    for (const TAgregadoRl &a : m_agregados)
        if (a.nome == nome)
            return a.total;
    return 0;
}

namespace {

QString Numero(double v)
{
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'f', 2);
}

} // namespace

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
    for (auto tipo : {TBandaRl::CabecalhoPagina, TBandaRl::Filha, TBandaRl::CabecalhoColunas})
        for (const auto &b : m_bandas)
            if (b->tipo == tipo)
                ImprimeBanda(b.get(), m_fonteAtual);
}

void TRelatorioRl::NovaPagina()
{
    m_atual = TPagina();
    m_paginaAberta = true;
    ++m_pagina;
    m_y = margemSuperior;
    ImprimeCabecalhosPagina();
    m_inicioCorpo = m_y;
}

void TRelatorioRl::FechaPagina()
{
    if (!m_paginaAberta)
        return;
    // The page footer sits at the foot of the page.
    qreal altura = 0;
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
    if (!m_paginas->Adiciona(m_atual))
        m_falhou = true;
    m_atual = TPagina();
    ZeraAgregados(QString(), true);
}

bool TRelatorioRl::ImprimeBanda(TBandaRl *banda, TFonteDadosRl *fonteBanda)
{
    if (!banda || m_falhou)
        return false;
    TFonteDadosRl *anterior = m_fonteAtual;
    m_fonteAtual = fonteBanda;
    if (banda->AntesImprimir && !banda->AntesImprimir(*banda)) {
        m_fonteAtual = anterior;
        return false;
    }
    const bool cabecalhoPagina = banda->tipo == TBandaRl::CabecalhoPagina || banda->tipo == TBandaRl::Filha
                                 || banda->tipo == TBandaRl::CabecalhoColunas
                                 || banda->tipo == TBandaRl::RodapePagina;
    if (!cabecalhoPagina) {
        if (!m_paginaAberta)
            NovaPagina();
        // A heading that starts its own page does, unless the page holds
        // nothing yet below its headers.
        if (banda->novaPagina && m_y > m_inicioCorpo) {
            FechaPagina();
            NovaPagina();
        }
        qreal rodape = 0;
        for (const auto &b : m_bandas)
            if (b->tipo == TBandaRl::RodapePagina)
                rodape += b->altura;
        const qreal limite = formato.altura - margemInferior - rodape;
        if (m_y + banda->altura > limite && m_y > m_inicioCorpo) {
            FechaPagina();
            NovaPagina();
        }
    }
    // Counted before the fields are filled, so that a line may print its
    // own running number.
    for (TAgregadoRl &a : m_agregados) {
        if (a.banda != banda)
            continue;
        if (a.tipo == TAgregadoRl::Contagem)
            a.total += 1;
        else if (a.valor)
            a.total += a.valor();
        else if (fonteBanda)
            a.total += fonteBanda->Valor(a.coluna).trimmed().toDouble();
    }
    for (const TCampoRl &c : banda->campos) {
        if (!c.visivel)
            continue;
        bool total = false;
        const QString texto = TextoCampo(c, fonteBanda, total);
        const QRectF area = c.area.translated(margemEsquerda, m_y);
        if (c.moldura) {
            TItemPagina m;
            m.tipo = TItemPagina::Retangulo;
            m.area = area;
            m_atual.itens.append(m);
        }
        if (texto.isEmpty() && !total)
            continue;
        TItemPagina i;
        i.tipo = total ? TItemPagina::TotalPaginas : TItemPagina::Texto;
        i.area = area;
        i.texto = texto;
        i.fonte = c.fonte;
        i.tamanho = c.tamanho;
        i.negrito = c.negrito;
        i.alinhamento = c.alinhamento;
        m_atual.itens.append(i);
    }
    m_y += banda->altura;
    if (banda->AposImprimir)
        banda->AposImprimir(*banda);
    m_fonteAtual = anterior;
    if (!cabecalhoPagina)
        ImprimeSubDetalhes(banda);
    return true;
}

void TRelatorioRl::ImprimeSubDetalhes(TBandaRl *mestre)
{
    for (TSubDetalheRl &s : m_subdetalhes) {
        if (s.mestre != mestre)
            continue;
        if (s.abre)
            s.abre();
        ImprimeBanda(s.cabecalho, s.fonte);
        while (!m_falhou && s.fonte && s.fonte->Proximo())
            ImprimeBanda(s.banda, s.fonte);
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
    for (TAgregadoRl &a : m_agregados)
        if ((pagina && a.zeraPorPagina) || (!grupo.isEmpty() && a.grupo == grupo))
            a.total = 0;
}

bool TRelatorioRl::Prepara(TPaginasRl &paginas)
{
    m_paginas = &paginas;
    paginas.Limpa();
    paginas.Formato = formato;
    m_pagina = 0;
    m_falhou = false;
    m_paginaAberta = false;
    m_fonteAtual = nullptr;
    if (!momento.isValid())
        momento = QDateTime::currentDateTime();
    for (TAgregadoRl &a : m_agregados)
        a.total = 0;
    if (AntesImprimir && !AntesImprimir())
        return false;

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
    bool temLinha = fonte ? fonte->Proximo() : true;
    if (temLinha)
        for (int k = 0; k < niveis; ++k) {
            chaves[k] = ChaveGrupo(m_grupos[k]);
            ImprimeBanda(m_grupos[k].cabecalho, fonte);
        }
    while (temLinha && !m_falhou) {
        ImprimeBanda(detalhe, fonte);
        temLinha = fonte ? fonte->Proximo() : false;
        // The outermost group whose key changed ends with every group inside.
        int mudou = niveis;
        if (!temLinha) {
            mudou = 0;
        } else {
            for (int k = 0; k < niveis; ++k)
                if (ChaveGrupo(m_grupos[k]) != chaves[k]) {
                    mudou = k;
                    break;
                }
        }
        for (int k = niveis - 1; k >= mudou; --k) {
            ImprimeBanda(m_grupos[k].rodape, fonte);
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
    FechaPagina();
    m_fonteAtual = nullptr;
    return !m_falhou;
}

} // namespace rl
