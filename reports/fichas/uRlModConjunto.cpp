/*
 * Prints an establishment's installations, services and committees as a chain of sub-detail groups
 * hanging from one detail band. Each SubDetalhe call takes two callbacks: the first lists the
 * indexes to print and the second fills a line from one index. Both read the current
 * Estabelecimento at print time, so the constructor only fixes the layout. The detail band also
 * composes two texts, m_nivelHierarquia and m_turno, which wait in members until the footer of the
 * last group prints them.
 */
#include "uRlModConjunto.h"

using rl::TBandaRl;

namespace {

// Codes outside the three give an empty text, so the line still prints, without a description.
QString Caracteristica(const QString &cod)
{
    if (cod == QLatin1String("1"))
        return QStringLiteral("Próprio");
    if (cod == QLatin1String("2"))
        return QStringLiteral("Terceirizado");
    if (cod == QLatin1String("3"))
        return QStringLiteral("Próprio e Terceirizado");
    return QString();
}

// Gives the indexes 0 to n - 1, for groups that print a whole list unfiltered: n = 3 gives 0, 1,
// 2, and n = 0 gives an empty list and so no line.
QList<int> Todas(qsizetype n)
{
    QList<int> r;
    for (int k = 0; k < n; ++k)
        r << k;
    return r;
}

} // namespace

TfrmRlModConjunto::TfrmRlModConjunto(QWidget *parent)
    : TfrmRlModulo(QStringLiteral("Módulo Conjunto - Ambulatorial / Hospitalar"), 1001330, "uRlModConjunto", parent)
{
    setObjectName(QStringLiteral("frmRlModConjunto"));
    // These are the three lists the detail band looks up through DescricaoCodigo.
    CarregaListasCodigos({1001120, 1001130, 1001070});
    const qreal W = QuickRep1.larguraUtil();

    TBandaRl *b = QRBand1;
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia do Estabelecimento", "qrdNomeFanta", W - 80}});
    y = Linha(b, y, {{"TIPO DO ESTABELECIMENTO", "qrdTipoUnidade", W}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        Poe(band, "qrdVolk", Estabelecimento.volk);
        Poe(band, "qrdNomeFanta", Estabelecimento.nome_fanta);
        Poe(band, "qrdTipoUnidade", DescricaoCodigo(1001070, Estabelecimento.tp_unid_id));
        // Built here but printed by the footer below the committees. This works because the detail
        // band comes before its sub-details, so the footer finds the texts of the same
        // establishment.
        m_nivelHierarquia = QStringLiteral("Nível de Hierarquia : ") + DescricaoCodigo(1001120, Estabelecimento.codnivhier);
        m_turno = QStringLiteral("Turno de Atendimento: ") + DescricaoCodigo(1001130, Estabelecimento.cod_turnat);
        return true;
    };

    // The four groups of installations, each with its heading even when it
    // has no line.
    const struct {
        // An installation belongs to a group when both codes match. The surgical and obstetric
        // centres share type "2" and differ only in the subtype.
        const char *titulo, *tipo, *subtipo;
    } grupos[] = {{"Urgência/Emergência", "0", "99"},
                  {"Ambulatório", "1", "99"},
                  {"Hospitalar - Centro Cirúrgico", "2", "01"},
                  {"Hospitalar - Centro Obstétrico", "2", "02"}};
    int n = 0;
    for (const auto &g : grupos) {
        ++n;
        // Created with height 0, since the first heading is taller than the others and the height
        // is known only after its labels are placed.
        TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand%1").arg(n), 0);
        qreal yc = 0;
        // The section title opens the first group only; for the others yc stays 0 and the group
        // label moves to the top of the band.
        if (n == 1)
            yc = Secao(cab, 0, QStringLiteral("INSTALAÇÕES FÍSICAS PARA ASSISTÊNCIA"));
        Rotulo(cab, QStringLiteral("qrlGrupo"), QRectF(0, yc, 300, 11), QString::fromUtf8(g.titulo), true);
        Rotulo(cab, QStringLiteral("qrlQuantidade"), QRectF(380, yc, 70, 11), QStringLiteral("Quantidade"), true);
        Rotulo(cab, QStringLiteral("qrlLeitos"), QRectF(455, yc, 80, 11), QStringLiteral("Leitos/Equipos"), true);
        cab->altura = yc + 12;
        TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetailInst%1").arg(n), 11);
        Valor(linha, QStringLiteral("qrdInstalacao"), QRectF(10, 0, 360, 11));
        Valor(linha, QStringLiteral("qrdQuantidade"), QRectF(380, 0, 70, 11));
        Valor(linha, QStringLiteral("qrdLeitos"), QRectF(455, 0, 80, 11));
        // The callbacks run after the constructor has ended, when g and grupos no longer exist.
        // They therefore capture these strings by value.
        const QString tipo = QString::fromLatin1(g.tipo), subtipo = QString::fromLatin1(g.subtipo);
        SubDetalhe(
            QRBand1, cab, linha, nullptr,
            [this, tipo, subtipo] {
                QList<int> r;
                // Collects positions in the full list, not within the group. If the first and
                // third installations are of this group, the result is 0 and 2, and the fill
                // callback can index InstalacoesFisicas directly. An installation matching no
                // group is not printed.
                for (int k = 0; k < Estabelecimento.InstalacoesFisicas.size(); ++k) {
                    const TInstFisAssist &i = Estabelecimento.InstalacoesFisicas[k];
                    if (i.ind_tpinst == tipo && i.codSubTipo == subtipo)
                        r << k;
                }
                return r;
            },
            [this](TBandaRl &l, int k) {
                const TInstFisAssist &i = Estabelecimento.InstalacoesFisicas[k];
                Poe(l, "qrdInstalacao", i.cod_Instal + QStringLiteral(" - ") + i.DescricaoInstalacao);
                Poe(l, "qrdQuantidade", i.qtde_inst);
                Poe(l, "qrdLeitos", i.num_leitos);
            });
    }

    TBandaRl *cabApoio = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand5"), 14);
    Secao(cabApoio, 1, QStringLiteral("SERVIÇOS DE APOIO"));
    TBandaRl *apoio = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail4"), 11);
    Valor(apoio, QStringLiteral("qrdServico"), QRectF(10, 0, 360, 11));
    Valor(apoio, QStringLiteral("qrdCaracteristica"), QRectF(380, 0, 155, 11));
    // Support services are not grouped, so Todas hands over the complete list.
    SubDetalhe(
        QRBand1, cabApoio, apoio, nullptr, [this] { return Todas(Estabelecimento.ServicosApoio.size()); },
        [this](TBandaRl &l, int k) {
            const TSrvApoio &s = Estabelecimento.ServicosApoio[k];
            Poe(l, "qrdServico", s.DescricaoServico);
            Poe(l, "qrdCaracteristica", Caracteristica(s.cod_caract));
        });

    TBandaRl *cabEsp = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand6"), 14);
    Secao(cabEsp, 1, QStringLiteral("SERVIÇOS ESPECIALIZADOS"));
    // Twice the usual 11, because a service takes two rows: its name with the classification, then
    // the indented characteristics.
    TBandaRl *esp = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail5"), 22);
    Valor(esp, QStringLiteral("qrdServico"), QRectF(10, 0, W - 10, 11));
    Valor(esp, QStringLiteral("qrdCaracteristica"), QRectF(20, 11, W - 20, 11));
    SubDetalhe(
        QRBand1, cabEsp, esp, nullptr, [this] { return Todas(Estabelecimento.ServicosEspecializados.size()); },
        [this](TBandaRl &l, int k) {
            const TSrvEspecializado &s = Estabelecimento.ServicosEspecializados[k];
            Poe(l, "qrdServico", s.DescricaoServico + QStringLiteral(" / ") + s.DescricaoClassificacao);
            // The second row grows piece by piece. Code "1" with d_hosp "1" gives "Próprio /
            // Hospitalar não WUX"; several flags add their texts in the order of the tests.
            QString t = Caracteristica(s.cod_caract);
            // Only the codes that involve a third party, "2" and "3", add the third party's
            // identification.
            if (s.cod_caract == QLatin1String("2") || s.cod_caract == QLatin1String("3"))
                t += QStringLiteral(" - VOLK Terceiro : ") + s.cnpjcpf;
            if (s.d_ambwux == QLatin1String("1"))
                t += QStringLiteral(" / Ambulatorial WUX");
            if (s.d_amb == QLatin1String("1"))
                t += QStringLiteral(" / Ambulatorial não WUX");
            if (s.d_hospwux == QLatin1String("1"))
                t += QStringLiteral(" / Hospitalar WUX");
            if (s.d_hosp == QLatin1String("1"))
                t += QStringLiteral(" / Hospitalar não WUX");
            Poe(l, "qrdCaracteristica", t);
        });

    TBandaRl *cabCom = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand7"), 14);
    Secao(cabCom, 1, QStringLiteral("Comissões e Outros"));
    TBandaRl *com = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail6"), 11);
    Valor(com, QStringLiteral("qrdComissao"), QRectF(10, 0, W - 10, 11));
    // The two texts of the detail band close the committees, one a line,
    // and an empty line closes the sheet.
    TBandaRl *outros = QuickRep1.AdicionaBanda(TBandaRl::RodapeSubDetalhe, QStringLiteral("QRStringsBand8"), 34);
    Valor(outros, QStringLiteral("qrdNivelHierarquia"), QRectF(10, 0, W - 10, 11));
    Valor(outros, QStringLiteral("qrdTurno"), QRectF(10, 11, W - 10, 11));
    outros->AntesImprimir = [this](TBandaRl &l) {
        Poe(l, "qrdNivelHierarquia", m_nivelHierarquia);
        Poe(l, "qrdTurno", m_turno);
        return true;
    };
    // This is the one group with a footer. It has to stay last for the hierarchy and shift texts
    // to close the sheet.
    SubDetalhe(
        QRBand1, cabCom, com, outros, [this] { return Todas(Estabelecimento.Comissoes.size()); },
        [this](TBandaRl &l, int k) { Poe(l, "qrdComissao", Estabelecimento.Comissoes[k].DescricaoComissao); });
}
