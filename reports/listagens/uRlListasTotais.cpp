// Reports that count rather than list: establishments per managing
// municipality by level of management (overall and per programme) and by
// attendance type and covenant, and the hours of the links per occupation,
// split between employed and self-employed links.
#include "uRlListagens.h"

#include "uDmConsultas.h"

#include <algorithm>
#include <memory>

namespace {

TTextoRl M(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.l(coluna); };
}

template <typename Le>
std::function<bool(TfrmRlListagem &)> LeInfo(Le le, std::initializer_list<const char *> nomes, const char *fim)
{
    const std::vector<const char *> n(nomes);
    return [le, n, fim](TfrmRlListagem &f) {
        TInfoRl i;
        le(i);
        const QString *campos[] = {&i.codigo, &i.nome, &i.info1, &i.info2, &i.info3, &i.info4, &i.info5, &i.info6};
        f.L.clear();
        for (size_t k = 0; k < n.size() && k < std::size(campos); ++k)
            f.L.insert(QString::fromLatin1(n[k]), *campos[k]);
        return !f.l(fim).isEmpty();
    };
}

} // namespace

TDefListagem DefRlTotGestao(const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlTotGestao");
    def.titulo = QStringLiteral("Totalização de Gestão");
    def.info = Info;
    def.abre = [Municipio](TfrmRlListagem &) { return dmConsultas->AbreRlMunicipiosGestores(Municipio); };
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlTotGestao(i); },
                    {"nome_mun", "municipal", "estadual", "dupla", "total"}, "nome_mun");
    def.primeiraNaAbertura = true;
    def.colunas = FaixaLegendas({{"Município", 0, 250}, {"Municipal", 252, 70, 2}, {"Estadual", 324, 70, 2},
                                 {"Dupla", 396, 70, 2}, {"Total", 468, 71, 2}});
    def.linha.altura = 12;
    def.linha.rotulos << Valor(0, 0, 250, M("nome_mun")) << Valor(252, 0, 70, M("municipal"), false, 2)
                      << Valor(324, 0, 70, M("estadual"), false, 2) << Valor(396, 0, 70, M("dupla"), false, 2)
                      << Valor(468, 0, 71, M("total"), false, 2);
    return def;
}

TDefListagem DefRlProfPorEsp(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlProfPorEsp");
    def.titulo = QStringLiteral("Profissionais por CBO");
    def.info = Unidade.isEmpty() ? Info : Unidade.mid(6, 7) + QStringLiteral(" - ") + Info;
    def.abre = [=](TfrmRlListagem &) { return dmConsultas->AbreRlProfPorEsp(Unidade, Municipio); };
    def.le = LeInfo([](TInfoRl &i) { dmConsultas->LeRlProfPorEsp(i); },
                    {"cbo", "nome_prof", "cpf_prof", "amb", "out", "hosp", "total", "cod_cns"}, "cbo");
    def.primeiraNaAbertura = true;
    def.colunas = FaixaLegendas({{"Profissional", 20, 180}, {"CPF", 202, 66}, {"CNS", 270, 90}, {"Amb.", 362, 42, 2},
                                 {"Hosp.", 406, 42, 2}, {"Outros", 450, 42, 2}, {"Total", 494, 45, 2}});
    TNivelRl cbo;
    cbo.chave = M("cbo");
    cbo.cabecalho = FaixaTexto(M("cbo"));
    def.niveis << cbo;
    def.linha.altura = 12;
    def.linha.rotulos << Valor(20, 0, 180, M("nome_prof")) << Valor(202, 0, 66, M("cpf_prof")) << Valor(270, 0, 90, M("cod_cns"))
                      << Valor(362, 0, 42, M("amb"), false, 2) << Valor(406, 0, 42, M("hosp"), false, 2)
                      << Valor(450, 0, 42, M("out"), false, 2) << Valor(494, 0, 45, M("total"), false, 2);
    return def;
}

TDefListagem DefRlCargaHorProfWux(const QString &Unidade, const QString &Municipio, const QString &Info, int Codigo)
{
    const bool porEstab = Codigo == 2020060;
    TDefListagem def;
    def.nome = QStringLiteral("frmRlCargaHorProfWux");
    def.titulo = porEstab ? QStringLiteral("Carga Horária Profissionais WUX por Estabelecimento")
                          : QStringLiteral("Carga Horária Profissionais WUX por Município");
    def.info = Info;
    def.abre = [=](TfrmRlListagem &) {
        return porEstab ? dmConsultas->AbreRlCargaHorProfWux(Unidade, Municipio)
                        : dmConsultas->AbreRlCargaHorProfWuxMun(Municipio);
    };
    def.le = LeInfo(
        [porEstab](TInfoRl &i) {
            if (porEstab)
                dmConsultas->LeRlCargaHorProfWux(i);
            else
                dmConsultas->LeRlCargaHorProfWuxMun(i);
        },
        {"nome_mun", "nome_fanta", "cbo", "ind_vinc", "qt_prof", "amb", "outros", "hosp"}, "nome_mun");
    def.primeiraNaAbertura = true;
    // Twelve numbers need the width of the page: the occupation goes on
    // a line of its own above them.
    const qreal blocos[] = {92, 240, 388};
    TFaixaRl legendas;
    legendas.altura = 26;
    legendas.rotulos << Legendas(0, {{"Com vínculo", blocos[0], 146, 1}, {"Autônomos", blocos[1], 146, 1}, {"TOTAL", blocos[2], 146, 1}});
    for (qreal x : blocos)
        legendas.rotulos << Legendas(12, {{"Amb", x, 24, 2}, {"Outros", x + 26, 32, 2}, {"Hosp", x + 60, 24, 2},
                                          {"Profissionais", x + 92, 54, 2}});
    def.colunas = legendas;
    TNivelRl mun;
    mun.chave = M("nome_mun");
    mun.cabecalho = FaixaTexto(M("nome_mun"));
    mun.cabecalho.imprime = [Municipio](TfrmRlListagem &) { return Municipio.isEmpty(); };
    def.niveis << mun;
    if (porEstab) {
        TNivelRl estab;
        estab.chave = [](TfrmRlListagem &f) { return f.l("nome_mun") + QLatin1Char('|') + f.l("nome_fanta"); };
        estab.cabecalho.altura = 14;
        estab.cabecalho.rotulos << Valor(10, 2, 529, M("nome_fanta"));
        def.niveis << estab;
    }
    // One line per occupation: the rows of its link codes add up, the
    // employed ("01...") apart from the others. C[0..3] employed
    // professionals, ambulatory, other, hospital hours; C[4..7] the same
    // of the self-employed.
    TNivelRl cbo;
    cbo.chave = [](TfrmRlListagem &f) { return f.l("nome_mun") + QLatin1Char('|') + f.l("nome_fanta") + QLatin1Char('|') + f.l("cbo"); };
    cbo.cabecalho.altura = 0;
    cbo.cabecalho.imprime = [](TfrmRlListagem &) { return false; };
    TFaixaRl soma;
    soma.altura = 24;
    soma.rotulos << Valor(0, 0, 539, [](TfrmRlListagem &f) { return f.K[2]; });
    auto n = [](int k) { return [k](TfrmRlListagem &f) { return QString::number(f.C[static_cast<size_t>(k)]); }; };
    auto t = [](int k) {
        return [k](TfrmRlListagem &f) { return QString::number(f.C[static_cast<size_t>(k)] + f.C[static_cast<size_t>(k + 4)]); };
    };
    for (int b = 0; b < 3; ++b) {
        const qreal x = blocos[b];
        auto v = [&](int k) -> TTextoRl { return b == 2 ? TTextoRl(t(k)) : TTextoRl(n(4 * b + k)); };
        soma.rotulos << Valor(x, 11, 24, v(1), false, 2) << Valor(x + 26, 11, 32, v(2), false, 2)
                     << Valor(x + 60, 11, 24, v(3), false, 2) << Valor(x + 92, 11, 54, v(0), false, 2);
    }
    soma.apos = [](TfrmRlListagem &f) {
        for (size_t k = 0; k < 8; ++k)
            if (k < f.C.size())
                f.C[k] = 0;
    };
    cbo.rodape = soma;
    def.niveis << cbo;
    def.linha.altura = 0;
    def.linha.imprime = [](TfrmRlListagem &f) {
        f.K[2] = f.l("cbo");
        const size_t b = f.l("ind_vinc").left(2) == QLatin1String("01") ? 0 : 4;
        f.C[b] += qRound64(f.l("qt_prof").toDouble());
        f.C[b + 1] += qRound64(f.l("amb").toDouble());
        f.C[b + 2] += qRound64(f.l("outros").toDouble());
        f.C[b + 3] += qRound64(f.l("hosp").toDouble());
        return false;
    };
    return def;
}

namespace {

// The walk of the totals by programme and by attendance type: one line per
// municipality and code of the list, the list's codes in its order for each
// municipality. C[0] is the index of the code the next read is for; past the
// last code the read moves on to the next municipality, back at the first.
// The reader gives the municipality's name (empty at the end) and the
// counts.
using TLeContagem = std::function<void(const QString &codigo, bool avanca, TInfoRl &info)>;

struct TListaCodigos {
    QStringList codigos, textos;
};

bool LeContagemPorCodigo(TfrmRlListagem &f, const TListaCodigos &lista, const TLeContagem &le)
{
    if (lista.codigos.isEmpty())
        return false;
    qint64 &i = f.C[0];
    bool avanca = false;
    if (i >= lista.codigos.size()) {
        i = 0;
        avanca = true;
    }
    const qsizetype k = static_cast<qsizetype>(i);
    TInfoRl info;
    le(lista.codigos.at(k), avanca, info);
    f.L = LinhaInfo(info, {"nome_mun", "c1", "c2", "c3", "c4"});
    // The list's text of the code: code + "-" + the description in capitals.
    f.L.insert(QStringLiteral("texto"), lista.textos.value(k));
    ++i;
    return !f.l("nome_mun").isEmpty();
}

// The municipality heading and one line per code with four counts.
void MontaContagemPorCodigo(TDefListagem &def, std::initializer_list<TLegendaRl> legendas, bool cabecalhoSempre,
                            const QString &Municipio)
{
    def.primeiraNaAbertura = true;
    def.colunas = FaixaLegendas(legendas);
    TNivelRl mun;
    mun.chave = M("nome_mun");
    mun.cabecalho = FaixaTexto(M("nome_mun"));
    if (!cabecalhoSempre)
        mun.cabecalho.imprime = [Municipio](TfrmRlListagem &) { return Municipio.isEmpty(); };
    def.niveis << mun;
    def.linha.altura = 12;
    def.linha.rotulos << Valor(10, 0, 230, M("texto")) << Valor(242, 0, 62, M("c1"), false, 2)
                      << Valor(310, 0, 66, M("c2"), false, 2) << Valor(382, 0, 72, M("c3"), false, 2)
                      << Valor(462, 0, 77, M("c4"), false, 2);
}

} // namespace

TDefListagem DefRlTotGestaoDet(const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlTotGestaoDet");
    def.titulo = QStringLiteral("Totalização de Gestão Analítico");
    def.info = Info;
    auto programas = std::make_shared<TListaCodigos>();
    def.abre = [Municipio, programas](TfrmRlListagem &) {
        // The programmes, by description.
        dmConsultas->CarregaCombo(1001030, programas->codigos, programas->textos);
        return dmConsultas->AbreRlMunicipiosGestores(Municipio);
    };
    def.le = [programas](TfrmRlListagem &f) {
        return LeContagemPorCodigo(f, *programas, [](const QString &c, bool avanca, TInfoRl &i) {
            dmConsultas->LeRlTotGestaoDet(c, avanca, i);
        });
    };
    MontaContagemPorCodigo(def, {{"Gestão", 10, 230}, {"Municipal", 242, 62, 2}, {"Estadual", 310, 66, 2},
                                 {"Dupla", 382, 72, 2}, {"Total", 462, 77, 2}},
                           true, Municipio);
    return def;
}

TDefListagem DefRlTotAtendPrestado(const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.nome = QStringLiteral("frmRlTotAtendPrestado");
    def.titulo = QStringLiteral("Atendimentos Prestados");
    def.info = Info;
    auto tipos = std::make_shared<TListaCodigos>();
    auto convenios = std::make_shared<TListaCodigos>();
    def.abre = [Municipio, tipos, convenios](TfrmRlListagem &) {
        // The four count columns stand under captions in the order of the
        // covenants' codes (01 WUX, 02 particular, 03 own insurance, 04
        // third-party insurance), which the list, ordered by description,
        // does not keep: each count goes under its own caption.
        dmConsultas->CarregaCombo(1001050, convenios->codigos, convenios->textos);
        std::sort(convenios->codigos.begin(), convenios->codigos.end());
        dmConsultas->CarregaCombo(1001040, tipos->codigos, tipos->textos);
        return dmConsultas->AbreRlMunicipiosGestores(Municipio);
    };
    def.le = [tipos, convenios](TfrmRlListagem &f) {
        const QStringList conv = convenios->codigos;
        return LeContagemPorCodigo(f, *tipos, [conv](const QString &c, bool avanca, TInfoRl &i) {
            dmConsultas->LeRlTotAtendPrestado(c, avanca, i, conv);
        });
    };
    MontaContagemPorCodigo(def, {{"Atendimento", 10, 230}, {"WUX", 242, 62, 2}, {"Particular", 310, 66, 2},
                                 {"Seguro Próprio", 382, 72, 2}, {"Seguro Terceiros", 462, 77, 2}},
                           false, Municipio);
    return def;
}
