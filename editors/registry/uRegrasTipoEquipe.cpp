/*
 * Answers questions about a team type by matching its two-character code against constant tables
 * written as text lists. TipoNaLista reads the type lists and CboNaLista the CBO lists, so a rule
 * changes by editing a table row. Minimum-team questions come in two steps: CboCompoeEquipeMinima
 * tells whether a CBO may carry the flag, and EquipeMinimaCompleta whether the members already
 * flagged leave no room for it. Groups and limits for that count come from GruposLimite. No state
 * passes between calls; whatever changes, such as the member rows or the classification, arrives
 * as an argument.
 */
#include "uRegrasTipoEquipe.h"

#include <cstring>

namespace regrasequipe {

namespace {

// A CBO list: exact codes, and prefixes of four characters written "2235*";
// "*" alone takes every CBO.
bool CboNaLista(const char *lista, const QString &cbo)
{
    // Skipping empty parts matters for an empty CBO: without it, an empty list or a stray comma
    // would give an empty item that equals it.
    const QStringList itens = QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts);
    for (const QString &i : itens) {
        if (i == QLatin1String("*"))
            return true;
        // The first four characters are compared whole, so "2235*" takes both "223505" and
        // "223565". The length is fixed: an item with a shorter or longer prefix would match no
        // six-character CBO.
        if (i.endsWith(u'*')) {
            if (cbo.left(4) == i.chopped(1))
                return true;
        } else if (i == cbo) {
            return true;
        }
    }
    return false;
}

// --- Type sets ---------------------------------------------------------------------------
constexpr char kComArea[] = "01,02,03,04,10-44,46,47";
constexpr char kRestritosGestorEstadual[] = "01-04,10-21,24-44,48";
constexpr char kAtendComplementar[] = "01,02,03,10,11,19,20,21,25,26,28,29,31,32,34,35,37,38,43,44";
constexpr char kSaudeBucal[] = "02,03,10,11,13,15,19,20,21,25,26,28,29,31,32,34,35,37,38,39,40,41,42,43,44";
constexpr char kPopulacaoDesabilitada[] = "04-11,45";
constexpr char kSemMotivo03[] = "04,10,11";

// --- Specialised service of the type -----------------------------------------------------
struct TServicoTipo {
    const char *tipos;
    const char *pares; // "101/001;101/003", tried in order; "102/" any classification
};
// The look-up stops at the first row that lists the type, so a type split over two rows would lose
// the pairs of the second. A type with no row, such as "48", gets no pairs.
constexpr TServicoTipo kServicos[] = {
    {"01", "101/001"}, {"02", "101/002"}, {"03", "101/003"}, {"04", "102/"},
    {"05", "100/001;100/003;100/002;100/004"},
    {"06", "147/001;147/003"}, {"07", "147/002;147/003"},
    {"08", "152/001"}, {"09", "152/002"}, {"10", "102/002"}, {"11", "102/003"},
    {"12", "101/004"}, {"13", "101/005"}, {"14", "101/006"}, {"15", "101/007"},
    {"16-18", "159/001"}, {"19-21", "159/002"}, {"22,46", "113/003"}, {"23", "113/004"},
    {"24,27,30,33,36", "101/008"}, {"25,28,31,34,37", "101/009"}, {"26,29,32,35,38", "101/010"},
    {"39", "101/012"}, {"40", "161/001"}, {"41", "161/002"}, {"42", "161/003"},
    {"43", "101/013"}, {"44", "101/014"}, {"45", "147/004"}, {"47", "113/005"},
};

// --- Assisted population ----------------------------------------------------------------
// By box 1 to 11; "!" before a list: every code except those; "*": every
// code; box 11 is decided by the type's group.
constexpr const char *kPopulacao[11] = {
    "01,02,03,12-15,24-39,43,44,48",
    "01,02,03,12-15,24-39,43,44,48",
    "01,02,03,12-39,43,44,46,47,48",
    "01,02,03,12-15,24-39,43,44,48",
    "01,02,03,12-15,24-39,43,44,48",
    "01,02,03,04,10,11,12-15,24-39,43,44,48",
    "12,13,14,15,39",
    "!22,23,46,47,49,50,51,52,53,54",
    "*",
    "*",
    nullptr,
};

// --- Tabs --------------------------------------------------------------------------------
constexpr const char *kAbas[3] = {"06,07,45", "14,15", "12,13,39"};

// --- Minimum team by type ----------------------------------------------------------------
struct TEquipeMinimaTipo {
    const char *tipos;
    // Names a type, not a row position: the row is found by looking that type up, and it may have
    // a base of its own. The chain must end in a row without base, since a loop would recurse
    // without end.
    const char *base; // the type whose list this one adds to (nullptr: none)
    const char *cbos;
};
// Only the first row that lists a type is used, together with its bases. A type's additional CBOs
// therefore go into its row or a base row, not into a second row.
constexpr TEquipeMinimaTipo kEquipeMinima[] = {
    {"01,24,27,30,33,36", nullptr, "223505,223565,225130,225142,225170,322245,322250,515105"},
    {"02,03,25,26,28,29,31,32,34,35,37,38", "01", "223208,223293,322405,322415,322425,322430"},
    {"04", nullptr, "223505,223565,515105"},
    {"05", nullptr, "223208,223505,225125,225133,225139,225142,225250,251510,251605,322205,322230"},
    {"06,07,45", nullptr,
     "1312C1,223305,223405,223605,223710,223810,223905,2241E1,225105,225124,225125,225133,225140,225180,"
     "225195,225250,251510,251605,515305"},
    {"08", nullptr, "2235*,2251*,2252*,2253*,2232*,322230,322205,515125,515130,322415,322405,312210"},
    {"09", "08", "5152A1,515120"},
    {"10,11", nullptr, "223208,223293,223505,223565,322405,322415,322425,322430,515105"},
    {"12", "01", "5152A1"},
    {"13,39", "02", "5152A1"},
    {"14", "01", "223410,324205"},
    {"15", "02", "223410,324205"},
    {"16,17,18", nullptr, "223505,225124,225125,225170,225250,322205,322230,515105"},
    {"19,20,21", "16", "223208,322405,322415"},
    {"22,46", nullptr, "2251*,2252*,2253*,223505,223605,251605,322230,322205"},
    {"23", nullptr, "2232*,2515*,251605,223405,223605,223810,223710,223905"},
    {"40,41", nullptr, "2515*,223505,251605,515310,223905,322205,322230,322405,515105,223208,2241E1,515305"},
    {"42", "40", "2251*"},
    {"43,44", nullptr, "223208,223293,322405,322415,322425,322430"},
    {"47,48", nullptr, "*"},
    {"49", nullptr, "2235*,2251*,2515*,2410*,2234*,2033*,2035*,251605,239415,251120,223905,251105"},
    {"50", nullptr, "2235*,2251*,3222*,2232*,3224*"},
    {"51", nullptr, "2235*,2251*,3222*,2232*,3224*,2236*,2515*,2234*,223905,251605"},
    {"52,53,54", "51", "2237*"},
};

// The minimum team that holds only under a condition.
enum class TCondicao { Penitenciaria, Academia, Adolescente };
struct TEquipeMinimaCondicional {
    TCondicao condicao;
    const char *tipos; // nullptr: whatever the type
    const char *cbos;
};
// These rows only add to kEquipeMinima. Unlike there, the search goes on after a row that does not
// fit, so a type can gain CBOs from several conditions.
constexpr TEquipeMinimaCondicional kEquipeMinimaCondicional[] = {
    {TCondicao::Penitenciaria, "05", "223293,223565,322245,322250"},
    {TCondicao::Academia, "06,07,45", "226305,226310,2628*,3761*"},
    {TCondicao::Adolescente, nullptr, "225133,251510,251520,251530,251605,223550,223905"},
};

// --- Limits by CBO group -----------------------------------------------------------------
struct TLimite {
    const char *tipos;
    int limite;
};
struct TGrupoLimite {
    // Also serves as the key of the group: GrupoDoCbo returns this text, and two CBOs share one
    // count when their texts are equal.
    const char *cbos;
    QList<TLimite> limites; // a type no row names takes 1
};
const QList<TGrupoLimite> &GruposLimite()
{
    // Built once, on the first call, and shared afterwards. A group with an empty limit list still
    // has an effect: its CBOs are counted together against the limit of 1.
    static const QList<TGrupoLimite> grupos = {
        {"515105", {{"01,02,03,12-15,24,25,26,33-39", 12}, {"27,28,29", 24}, {"30,31,32", 36}, {"04,10,11", 30}}},
        {"225142,225170,225130", {{"24,25,26,33,34,35", 2}, {"27,28,29", 3}, {"30,31,32", 4}}},
        {"223565,223505", {{"27,28,29", 2}, {"30,31,32", 3}}},
        {"322250,322245", {{"27,28,29", 2}, {"30,31,32", 3}}},
        {"223208,223293", {{"28,29", 2}, {"31,32", 3}}},
        {"322405,322425", {{"03,11,26,29,32,35,38,39,44", 2}}},
        {"322415,322430", {}},
        {"5152A1", {}},
        {"324205,223410", {}},
    };
    return grupos;
}

// The types that count flagged members by group, and those that count only
// some groups.
constexpr char kContaPorGrupo[] = "01,02,03,12,13,14,15,24-39,43,44";
// For these types a CBO outside kGruposRestritos is not counted at all. The texts in that list
// must repeat the group texts of GruposLimite character for character, order of codes included,
// because they are compared as whole strings.
constexpr char kContaGruposRestritos[] = "04,10,11";
constexpr const char *kGruposRestritos[] = {"223208,223293", "322415,322430", "322405,322425", "515105"};

// --- Type "05": pairs that refuse each other ---------------------------------------------
struct TParPenit {
    const char *cbo;
    bool soComClassificacao; // the rule holds only with classification 001 or 002
    // CBOs that, when already flagged on another member, keep this one out.
    const char *recusam;
    const char *recusamComClassificacao; // nullptr: as `recusam`
};
// Only the row of the CBO being asked about is read, so each refusal is written from both sides. A
// new pair needs an entry in both rows, or the result would depend on which member came first.
constexpr TParPenit kParesPenit[] = {
    {"225125", false, "225250,225142,225139,225133", nullptr},
    {"225250", false, "225125,225250,225142,225139,225133", nullptr},
    {"225142", false, "225125,225250,225139,225133", nullptr},
    {"225139", false, "225125,225250,225142,225139,225133", nullptr},
    {"225133", false, "225125,225250,225142,225139", nullptr},
    {"322230", false, "322205", "322205,322250,322245"},
    {"322205", false, "322230", "322230,322250,322245"},
    {"322250", true, "322230,322205,322245", nullptr},
    {"322245", true, "322230,322205,322250", nullptr},
    {"223208", true, "223293", nullptr},
    {"223293", true, "223208", nullptr},
    {"223505", true, "223565", nullptr},
    {"223565", true, "223505", nullptr},
};

// The classification that brings in the additional CBOs of type "05" in kEquipeMinimaCondicional
// and switches on the wider refusals in kParesPenit.
bool ClassificacaoPenitPlena(const QString &classificacao)
{
    return classificacao == QLatin1String("001") || classificacao == QLatin1String("002");
}

// The group of the limit table that holds the CBO, or the CBO alone.
QString GrupoDoCbo(const QString &cbo, int *indice = nullptr)
{
    // The first group that holds the CBO wins. "225170" gives "225142,225170,225130", while
    // "225125", found in no group, comes back as itself with index -1 and so forms a group of one.
    const QList<TGrupoLimite> &grupos = GruposLimite();
    for (int i = 0; i < grupos.size(); ++i)
        if (CboNaLista(grupos[i].cbos, cbo)) {
            if (indice)
                *indice = i;
            return QString::fromLatin1(grupos[i].cbos);
        }
    if (indice)
        *indice = -1;
    return cbo;
}

// Follows the base chain until the CBO is found or a row has no base. For type "13" and CBO
// "223505", the row of "13" has only "5152A1", its base "02" has other codes, and the base of
// that, "01", holds "223505": true.
bool CboDaListaDoTipo(const QString &tipo, const QString &cbo)
{
    for (const TEquipeMinimaTipo &linha : kEquipeMinima)
        if (TipoNaLista(linha.tipos, tipo))
            return CboNaLista(linha.cbos, cbo) || (linha.base && CboDaListaDoTipo(QString::fromLatin1(linha.base), cbo));
    return false;
}

} // namespace

bool TipoNaLista(const char *lista, const QString &tipo)
{
    // Codes have exactly two characters, so "1" does not pass for "01", and an empty type is in no
    // list.
    if (tipo.size() != 2)
        return false;
    bool ok = false;
    const int n = tipo.toInt(&ok);
    const QStringList itens = QString::fromLatin1(lista).split(u',', Qt::SkipEmptyParts);
    for (const QString &i : itens) {
        const int traco = i.indexOf(u'-');
        if (traco < 0) {
            // Single codes are compared as text, which would also admit a code with letters;
            // ranges need a number.
            if (i == tipo)
                return true;
        } else if (ok && tipo.at(0).isDigit() && tipo.at(1).isDigit()) {
            // Both ends belong to the range: "10-44" takes "10" and "44". The digit test above
            // keeps out text such as "+5", which toInt would accept as a number.
            if (n >= i.left(traco).toInt() && n <= i.mid(traco + 1).toInt())
                return true;
        }
    }
    return false;
}

bool TipoEquipeComArea(const QString &tipo) { return TipoNaLista(kComArea, tipo); }

bool TipoEquipePermitidoGestor(const QString &tipo, bool gestorMunicipalOuDF)
{
    // The list restricts only a manager who is not municipal or DF. A type outside it, such as
    // "05" or "22", is allowed to both.
    return gestorMunicipalOuDF || !TipoNaLista(kRestritosGestorEstadual, tipo);
}

bool TipoEquipeComAtendComplementar(const QString &tipo) { return TipoNaLista(kAtendComplementar, tipo); }

bool TipoEquipeSaudeBucal(const QString &tipo) { return TipoNaLista(kSaudeBucal, tipo); }

QList<QPair<QString, QString>> ServicosTipoEquipe(const QString &tipo)
{
    QList<QPair<QString, QString>> pares;
    for (const TServicoTipo &s : kServicos)
        if (TipoNaLista(s.tipos, tipo)) {
            // The order of the pairs is kept: type "05" gives 001, 003, 002, 004 of service 100.
            // For "102/" the second half is empty, which stands for any classification, so the
            // caller must not compare it as a code.
            for (const QString &p : QString::fromLatin1(s.pares).split(u';')) {
                const int barra = p.indexOf(u'/');
                pares.append({p.left(barra), p.mid(barra + 1)});
            }
            break;
        }
    return pares;
}

bool PopulacaoDesabilitada(const QString &tipo) { return TipoNaLista(kPopulacaoDesabilitada, tipo); }

bool PopulacaoAceita(int caixa, const QString &tipo, bool esfOuEab)
{
    // Guards the index below; a box number outside 1 to 11 is refused.
    if (caixa < 1 || caixa > 11)
        return false;
    const char *lista = kPopulacao[caixa - 1];
    // Must come before the string tests, which would read through the null pointer of box 11.
    if (!lista)
        return esfOuEab;
    // "*" has to be handled here because TipoNaLista knows no wildcard and would find no type in
    // it.
    if (std::strcmp(lista, "*") == 0)
        return true;
    // The list after "!" names the exceptions, so box 8 refuses "22" but accepts an empty type.
    // PopulacaoDesabilitada is a separate question: type "04" passes box 6 here although the whole
    // group is disabled for it.
    if (lista[0] == '!')
        return !TipoNaLista(lista + 1, tipo);
    return TipoNaLista(lista, tipo);
}

// The list holds the types without the reason, so an unlisted or empty type is offered it.
bool TipoComMotivo03(const QString &tipo) { return !TipoNaLista(kSemMotivo03, tipo); }

bool TipoMostraAba(int aba, const QString &tipo)
{
    return aba >= 0 && aba < 3 && TipoNaLista(kAbas[aba], tipo);
}

bool CboCompoeEquipeMinima(const QString &tipo, const QString &cbo, const TFatosEquipeMinima &fatos)
{
    // An empty CBO must stop here, since the "*" of types "47" and "48" would accept it.
    if (cbo.isEmpty())
        return false;
    // The fixed list decides first; the facts can only admit more CBOs, not take one away.
    if (CboDaListaDoTipo(tipo, cbo))
        return true;
    for (const TEquipeMinimaCondicional &c : kEquipeMinimaCondicional) {
        bool vale = false;
        switch (c.condicao) {
        case TCondicao::Penitenciaria:
            vale = ClassificacaoPenitPlena(fatos.classificacaoPenit);
            break;
        case TCondicao::Academia:
            vale = fatos.vinculoAcademia;
            break;
        case TCondicao::Adolescente:
            vale = fatos.adolescenteEsfEab;
            break;
        }
        // With the academy link, type "06" admits "226305"; without it, the same question ends in
        // false. A row with null types skips the type test and holds for whatever type was given.
        if (vale && (!c.tipos || TipoNaLista(c.tipos, tipo)) && CboNaLista(c.cbos, cbo))
            return true;
    }
    return false;
}

int LimiteEquipeMinimaCbo(const QString &tipo, const QString &cbo)
{
    int indice = -1;
    GrupoDoCbo(cbo, &indice);
    // A CBO outside the groups has no limit rows, and the index -1 must not reach the list below.
    if (indice < 0)
        return 1;
    // CBO "515105" gives 12 for type "01", 36 for type "30" and, with no row for type "05", the
    // default 1.
    for (const TLimite &l : GruposLimite()[indice].limites)
        if (TipoNaLista(l.tipos, tipo))
            return l.limite;
    return 1;
}

bool EquipeMinimaCompleta(const QString &tipo, const QString &cpf, const QString &cbo,
                          const QList<TMembroMinimo> &membros, const QString &classificacaoPenit)
{
    // Without members there is nothing to count or to refuse the CBO.
    if (membros.isEmpty())
        return false;
    const bool porGrupo = TipoNaLista(kContaPorGrupo, tipo);
    const bool restrito = TipoNaLista(kContaGruposRestritos, tipo);
    if (porGrupo || restrito) {
        const QString grupo = GrupoDoCbo(cbo);
        if (restrito) {
            bool permitido = false;
            for (const char *g : kGruposRestritos)
                permitido = permitido || grupo == QLatin1String(g);
            // False here means no limit is applied: type "10" with "223505" falls in the group
            // "223565,223505", which kGruposRestritos lacks.
            if (!permitido)
                return false;
        }
        const int limite = LimiteEquipeMinimaCbo(tipo, cbo);
        int conta = 0;
        // The counter is raised last in the condition, so only flagged rows of the same group and
        // another CPF count. For type "27" and CBO "225142" the limit is 3: two flagged members
        // with "225170" and one with "225130" fill it.
        for (const TMembroMinimo &m : membros)
            if (m.cpf != cpf && m.flag == QLatin1String("1") && GrupoDoCbo(m.cbo) == grupo && ++conta >= limite)
                return true;
        return false;
    }
    // Type "05" has no count; true means that a flagged member with a conflicting CBO is already
    // there.
    if (tipo == QLatin1String("05")) {
        const bool plena = ClassificacaoPenitPlena(classificacaoPenit);
        for (const TParPenit &p : kParesPenit) {
            if (cbo != QLatin1String(p.cbo))
                continue;
            if (p.soComClassificacao && !plena)
                return false;
            // With classification 001, "322230" is refused by "322205", "322250" or "322245"; with
            // 003, by "322205" alone.
            const char *recusam = plena && p.recusamComClassificacao ? p.recusamComClassificacao : p.recusam;
            for (const TMembroMinimo &m : membros)
                if (m.cpf != cpf && m.flag == QLatin1String("1") && CboNaLista(recusam, m.cbo))
                    return true;
            return false;
        }
        return false;
    }
    // The remaining types, such as "06" or "48", have no limit here.
    return false;
}

QString MotivoDesativacaoRecusado(const QString &tipo, const QString &motivo)
{
    // Rows in order; a type takes the first row that lists it, except the
    // two rows of 43 and 44, which both apply.
    struct Linha {
        const char *tipos;
        // Compared with the result of contains below, so one test serves lists of allowed and of
        // refused codes.
        bool permitidos; // the codes are the only ones allowed (else: refused)
        QStringList motivos;
        const char *aviso;
    };
    static const QList<Linha> linhas = {
        {"06,07,45", true, {"02", "03", "07", "08", "09"},
         "Para esse tipo de equipe, somente os motivos de desativação 02, 03, 07, 08 e 09 são permitidos."},
        {"22,23,46,47", true, {"03", "04", "06", "07", "08", "09"},
         "Para esse tipo de equipe, somente os motivos de desativação 03, 04, 06, 07, 08 e 09 são permitidos."},
        {"16-21", true, {"09"},
         "Para esse tipo de equipe, somente o motivo de desativação \"09-FALTA EQUIPE MINIMA\" é permitido."},
        {"48", true, {"02", "08", "09"},
         "Para esse tipo de equipe, somente os motivos de desativação 02, 08 e 09 são permitidos."},
        {"49", true, {"03", "04", "07", "08", "09", "12", "13"},
         "Para esse tipo de equipe, somente os motivos de desativação 03, 04, 07, 08, 09, 12 e 13 são permitidos."},
        {"50-54", true, {"02", "03", "04", "05", "07", "08", "10", "11", "12", "13", "14", "15", "16"},
         "Para esse tipo de equipe, somente os motivos de desativação 02, 03, 04, 05, 07, 08, 10, 11, 12, 13, 14, "
         "15 e 16 são permitidos."},
    };
    // Type "18" with reason "03" gets the warning and with "09" an empty text. An empty reason is
    // in no list, so for these types it is answered with the warning too.
    for (const Linha &l : linhas)
        if (TipoNaLista(l.tipos, tipo))
            return l.motivos.contains(motivo) == l.permitidos ? QString() : QString::fromUtf8(l.aviso);
    if (TipoNaLista("43,44", tipo)) {
        if (motivo == QLatin1String("03"))
            return QStringLiteral("Para esse tipo de equipe não é permitido o motivo de desativação \"03-DIFICULDADE "
                                  "DE CONTRATACAO DE PROFISSIONAL MEDICO\".");
        if (motivo == QLatin1String("04"))
            return QStringLiteral("Para esse tipo de equipe não é permitido o motivo de desativação \"04-DIFICULDADE "
                                  "DE CONTRATACAO DE PROFISSIONAL ENFERMEIRO\".");
        // Returning here keeps 43 and 44 away from the rule below, so reason "09" is accepted for
        // them.
        return QString();
    }
    // Reached by types without a row above: "09" is accepted for "24" to "38" and refused for
    // others such as "01" or "39".
    if (!TipoNaLista("24-38", tipo) && motivo == QLatin1String("09"))
        return QStringLiteral("Para esse tipo de equipe não é permitido o motivo de desativação \"09-FALTA EQUIPE "
                              "MINIMA\".");
    return QString();
}

} // namespace regrasequipe
