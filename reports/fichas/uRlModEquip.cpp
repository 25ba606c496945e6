/*
 * Prints an establishment's equipment in eight groups by type, then its selective waste
 * collection. The constructor creates a heading and a line band for each group and ties them to
 * QRBand1 through SubDetalhe. Nothing is read at that point: when an establishment prints, one
 * callback picks the indexes for the group and another fills a line from each index, both working
 * on the current Estabelecimento.
 */
#include "uRlModEquip.h"

using rl::TBandaRl;

TfrmRlModEquip::TfrmRlModEquip(QWidget *parent)
    : TfrmRlModulo(QStringLiteral("Módulo Conjunto - Ambulatorial/Hospitalar - Equipamentos"), 1001250, "uRlModEquip",
                   parent)
{
    setObjectName(QStringLiteral("frmRlModEquip"));
    const qreal W = QuickRep1.larguraUtil();
    TBandaRl *b = QRBand1;
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia do Estabelecimento", "qrdNomeFanta", W - 80}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        Poe(band, "qrdVolk", Estabelecimento.volk);
        Poe(band, "qrdNomeFanta", Estabelecimento.nome_fanta);
        return true;
    };

    // The order matters: the position plus one is the type code matched below, so a caption moved
    // here would head the equipment of another type.
    const char *const titulos[] = {"1-Equipamentos de Diagnóstico por Imagem", "2-Equipamentos de Infra-Estrutura",
                                   "3-Equipamentos por Métodos Ópticos",      "4-Equipamentos por Métodos Gráficos",
                                   "5-Equipamentos para Manutenção da Vida",  "6-Outros Equipamentos",
                                   "7-Equipamentos de Odontologia",           "8-Equipamentos de Audiologia"};
    for (int t = 0; t < 8; ++t) {
        TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand%1").arg(t + 1), 0);
        qreal yc = 0;
        // The general title goes above the first group only, which makes that heading taller; yc
        // carries the difference into the labels and the height.
        if (t == 0)
            yc = Secao(cab, 0, QStringLiteral("INSTALAÇÕES FÍSICAS PARA ASSISTÊNCIA"));
        Rotulo(cab, QStringLiteral("qrlTipo"), QRectF(0, yc + 1, 295, 11), QString::fromUtf8(titulos[t]), true);
        Rotulo(cab, QStringLiteral("qrlExistente"), QRectF(300, yc + 1, 110, 11), QStringLiteral("Quantidade Existente"), true);
        Rotulo(cab, QStringLiteral("qrlUso"), QRectF(412, yc + 1, 90, 11), QStringLiteral("Quantidade em uso"), true);
        cab->altura = yc + 13;
        TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail%1").arg(t + 1), 11);
        Valor(linha, QStringLiteral("qrdEquipamento"), QRectF(10, 0, 285, 11));
        Valor(linha, QStringLiteral("qrdExistente"), QRectF(300, 0, 110, 11));
        Valor(linha, QStringLiteral("qrdUso"), QRectF(412, 0, 90, 11));
        // Stays blank unless the equipment has ind_wux "1". The column has no caption of its own,
        // so the printed word has to explain itself.
        Valor(linha, QStringLiteral("qrdWux"), QRectF(504, 0, 35, 11));
        // Compared as text, so t = 2 gives "3" and matches that exact code, not "03". It is
        // captured by value because the callbacks outlive the loop.
        const QString tipo = QString::number(t + 1);
        SubDetalhe(
            QRBand1, cab, linha, nullptr,
            [this, tipo] {
                QList<int> r;
                // The indexes refer to the whole equipment list. With types "1", "3" and "1", the
                // first group gets 0 and 2 and the third gets 1. A type outside "1" to "8" appears
                // in no group.
                for (int k = 0; k < Estabelecimento.Equipamentos.size(); ++k)
                    if (Estabelecimento.Equipamentos[k].codTpEquip == tipo)
                        r << k;
                return r;
            },
            [this](TBandaRl &l, int k) {
                const TEquipamento &e = Estabelecimento.Equipamentos[k];
                Poe(l, "qrdEquipamento", e.DescricaoEquipamento);
                Poe(l, "qrdExistente", e.qtde_exist);
                Poe(l, "qrdUso", e.qtde_uso);
                Poe(l, "qrdWux", e.ind_wux == QLatin1String("1") ? QStringLiteral("WUX") : QString());
            });
    }
    // The ninth group stands outside the loop because it reads another list and has a single
    // column; its band names continue the numbering.
    TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand9"), 14);
    Rotulo(cab, QStringLiteral("qrlRejeitos"), QRectF(0, 2, 300, 11), QStringLiteral("Coleta Seletiva de Rejeitos / Resíduos"),
           true);
    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail9"), 11);
    Valor(linha, QStringLiteral("qrdRejeito"), QRectF(10, 0, W - 10, 11));
    SubDetalhe(
        QRBand1, cab, linha, nullptr,
        [this] {
            // Waste entries are not filtered, so each index of Rejeitos is listed, and an empty
            // list gives no line.
            QList<int> r;
            for (int k = 0; k < Estabelecimento.Rejeitos.size(); ++k)
                r << k;
            return r;
        },
        [this](TBandaRl &l, int k) { Poe(l, "qrdRejeito", Estabelecimento.Rejeitos[k].DescricaoRejeito); });
}
