/*
 * Prints the beds of an establishment as a grid of boxes, one per bed code, with existing and
 * contracted quantities and totals by section. The table kSecoes drives both halves: the
 * constructor makes the boxes from it, and qrbIdentificacaoBeforePrint matches the rows of
 * Estabelecimento.Leitos against it. The halves meet only through the field names that NomeCaixa
 * builds from prefix, section index and bed code. The cursor, the page per establishment and the
 * signature footer come from TfrmRlModulo.
 */
#include "uRlLeitos.h"

using rl::TBandaRl;

namespace {

struct TCaixaLeito {
    const char *rotulo, *codigo;
};
// A section takes the rows of one bed type; total tells whether it has total boxes and adds up
// quantities. Several sections may share a type, as those of type "3" do, and then the codes tell
// them apart.
struct TSecaoLeitos {
    const char *titulo, *tipo;
    std::initializer_list<TCaixaLeito> caixas;
    bool total;
};

// The grid of the paper form, by bed type and bed code.
const TSecaoLeitos kSecoes[] = {
    {"3.1 CIRÚRGICOS", "1",
     {{"Buco Maxilo Facial", "01"}, {"Cardiologia", "02"}, {"Cirurgia Geral", "03"}, {"Endocrinologia", "04"},
      {"Gastroenterologia", "05"}, {"Ginecologia", "06"}, {"Nefrologia/Urologia", "08"}, {"Neurocirurgia", "09"},
      {"Oftalmologia", "11"}, {"Oncologia", "12"}, {"Ortopedia/Traumatologia", "13"}, {"Otorrinolaringologia", "14"},
      {"Plástica", "15"}, {"Toráxica", "16"}, {"Transplante", "67"}},
     true},
    {"3.2 OBSTÉTRICOS", "4", {{"Obstetrícia Clínica", "43"}, {"Obstetrícia Cirúrgica", "10"}}, true},
    {"3.3 PEDIÁTRICOS", "5", {{"Pediatria Clínica", "45"}, {"Pediatria Cirúrgica", "68"}}, true},
    {"3.4 CLÍNICOS", "2",
     {{"AIDS", "31"}, {"Cardiologia", "32"}, {"Clínica Geral", "33"}, {"Dermatologia", "35"}, {"Geriatria", "36"},
      {"Hansenologia", "37"}, {"Hematologia", "38"}, {"Nefrologia/Urologia", "40"}, {"Neonatologia", "41"},
      {"Neurologia", "42"}, {"Oncologia", "44"}, {"Pneumologia", "46"}},
     true},
    {"3.5 OUTRAS ESPECIALIDADES", "6",
     {{"Crônicos", "34"}, {"Psiquiatria", "47"}, {"Reabilitação", "48"}, {"Pneumologia Sanitária ( Tisiologia )", "49"}},
     false},
    {"3.6 HOSPITAL DIA", "7",
     {{"Cirúrgicos", "07"}, {"AIDS", "69"}, {"Fibrose Cística", "70"}, {"Intercorrência Pós-Transplante", "71"},
      {"Geriatria", "72"}, {"Saúde Mental", "73"}},
     true},
    {"4.1 - UTI Adulto", "3", {{"TIPO I", "74"}, {"TIPO II", "75"}, {"TIPO III", "76"}}, true},
    {"4.2 - UTI Infantil", "3", {{"TIPO I", "77"}, {"TIPO II", "78"}, {"TIPO III", "79"}}, true},
    {"4.3 - UTI Neonatal", "3", {{"TIPO I", "80"}, {"TIPO II", "81"}, {"TIPO III", "82"}}, true},
    {"4.4 - Unidade Intermediária", "3", {{"", "64"}}, false},
    {"4.5 - Unidade Intermediária Neonatal", "3", {{"", "65"}}, false},
    {"4.6 - Unidade de Isolamento", "3", {{"", "66"}}, false},
};
constexpr int kSecoesQtd = sizeof(kSecoes) / sizeof(kSecoes[0]);

// Section 6 with code 74 gives "qrdE6_74"; a total passes an empty code and gives "qrdTotE0_".
// Prefixes of value boxes must start with "qrd", or Limpa would not empty them.
QString NomeCaixa(const char *prefixo, int secao, const QString &codigo)
{
    return QStringLiteral("%1%2_%3").arg(QLatin1String(prefixo)).arg(secao).arg(codigo);
}

} // namespace

TfrmRlLeitos::TfrmRlLeitos(QWidget *parent)
    : TfrmRlModulo(QStringLiteral("Módulo Leitos"), 1001230, "uRlLeitos", parent)
{
    setObjectName(QStringLiteral("frmRlLeitos"));
    const qreal W = QuickRep1.larguraUtil();
    TBandaRl *b = QRBand1;
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia do Estabelecimento", "qrdNomeFanta", W - 80}});
    const qreal col = W / 4;
    for (int s = 0; s < kSecoesQtd; ++s) {
        const TSecaoLeitos &sec = kSecoes[s];
        if (s == 0)
            y = Secao(b, y + 2, QStringLiteral("3-LEITOS POR ESPECIALIDADE"));
        // Index 6 is the first 4.x section in kSecoes. A section inserted before it shifts this
        // number.
        if (s == 6)
            y = Secao(b, y + 2, QStringLiteral("4-LEITOS COMPLEMENTARES"));
        Rotulo(b, QStringLiteral("qrlSecao%1").arg(s), QRectF(0, y, 250, 10), QString::fromUtf8(sec.titulo), true);
        if (sec.total) {
            Rotulo(b, QStringLiteral("qrlTotal%1").arg(s), QRectF(W - 160, y, 30, 10), QStringLiteral("Total"));
            Valor(b, NomeCaixa("qrdTotE", s, QString()), QRectF(W - 128, y, 60, 10)).moldura = true;
            Valor(b, NomeCaixa("qrdTotW", s, QString()), QRectF(W - 64, y, 60, 10)).moldura = true;
        }
        y += 11;
        int k = 0;
        for (const TCaixaLeito &c : sec.caixas) {
            // Four boxes to a row, each row 20 high: the sixth box (k = 5) stands in the second
            // column of the second row.
            const qreal x = (k % 4) * col;
            const qreal yc = y + (k / 4) * 20;
            const QString codigo = QString::fromLatin1(c.codigo);
            // A box with a caption shows "AIDS (31)"; one without shows the bare code, such as
            // "64".
            Rotulo(b, NomeCaixa("qrlLeito", s, codigo), QRectF(x, yc, col - 2, 8),
                   QString::fromUtf8(c.rotulo) + (*c.rotulo ? QStringLiteral(" (") + codigo + QStringLiteral(")") : codigo));
            Rotulo(b, NomeCaixa("qrlExist", s, codigo), QRectF(x, yc + 8, 32, 10), QStringLiteral("Existentes"));
            auto &e = Valor(b, NomeCaixa("qrdE", s, codigo), QRectF(x + 36, yc + 8, 22, 10));
            e.moldura = true;
            e.alinhamento = Qt::AlignCenter;
            Rotulo(b, NomeCaixa("qrlWux", s, codigo), QRectF(x + 62, yc + 8, 46, 10), QStringLiteral("Cont./Conv.WUX"));
            auto &w = Valor(b, NomeCaixa("qrdW", s, codigo), QRectF(x + 110, yc + 8, 22, 10));
            w.moldura = true;
            w.alinhamento = Qt::AlignCenter;
            ++k;
        }
        // Rounds up to whole rows: 15 boxes give (15 + 3) / 4 = 4 rows, so y moves by 81.
        y += ((k + 3) / 4) * 20 + 1;
    }
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        qrbIdentificacaoBeforePrint(band);
        return true;
    };
}

void TfrmRlLeitos::qrbIdentificacaoBeforePrint(TBandaRl &b)
{
    // The boxes still hold the quantities of the previous establishment, and only codes with a row
    // are written below.
    Limpa(b);
    Poe(b, "qrdVolk", Estabelecimento.volk);
    Poe(b, "qrdNomeFanta", Estabelecimento.nome_fanta);
    long long existentes[kSecoesQtd] = {}, wux[kSecoesQtd] = {};
    for (const TLeito &l : Estabelecimento.Leitos) {
        for (int s = 0; s < kSecoesQtd; ++s) {
            const TSecaoLeitos &sec = kSecoes[s];
            // The loop goes on after a match, because a row of type "3" has to be tried against
            // all six complementary sections.
            if (l.codtpleito != QLatin1String(sec.tipo))
                continue;
            bool temCaixa = false;
            for (const TCaixaLeito &c : sec.caixas)
                if (l.cod_leito == QLatin1String(c.codigo)) {
                    temCaixa = true;
                    // Poe takes a plain character pointer; the temporary Latin-1 copy lives until
                    // the end of the statement, which is long enough for the call.
                    Poe(b, NomeCaixa("qrdE", s, l.cod_leito).toLatin1().constData(), l.qtde_exist);
                    Poe(b, NomeCaixa("qrdW", s, l.cod_leito).toLatin1().constData(), l.qtde_wux);
                }
            // Of the complementary beds only the intensive-care codes count,
            // each in its own group; of the other types every row counts.
            const bool conta = sec.total && (l.codtpleito != QLatin1String("3") || temCaixa);
            // A row of type "3" and code "75" adds only to section 6, where it has a box. A row of
            // type "1" adds to section 0 even when its code has no box, so that total can exceed
            // the sum of the boxes shown.
            if (conta) {
                // A quantity that is not a whole number adds nothing.
                existentes[s] += l.qtde_exist.trimmed().toLongLong();
                wux[s] += l.qtde_wux.trimmed().toLongLong();
            }
        }
    }
    for (int s = 0; s < kSecoesQtd; ++s) {
        // A total of zero leaves its box empty. Sections without total boxes stay at zero, so no
        // box is looked up for them.
        if (existentes[s] > 0)
            Poe(b, NomeCaixa("qrdTotE", s, QString()).toLatin1().constData(), QString::number(existentes[s]));
        if (wux[s] > 0)
            Poe(b, NomeCaixa("qrdTotW", s, QString()).toLatin1().constData(), QString::number(wux[s]));
    }
}
