/*
 * Holds the positional field tables behind every file of the extract and hands them out by layout
 * version. Each table lists its fields from left to right, so a field starts where the widths
 * before it end, and changing one width moves everything after it. Two lists tie a file name and a
 * header length to a table; they share the tables, except for the two files whose previous layout
 * differs. A caller picks a list with LayoutTxtZoq, walks its files in order and can get a
 * record's length from TamanhoRegistro. All of it is constant data with static storage, so the
 * returned spans stay valid for the whole run.
 */
#include "uLayoutTxtZoq.h"

namespace {

// Builds a field filled from a dumped column. Only the pointer to the name is kept, so pass a
// string literal or other text that lives as long as the tables.
constexpr TCampoTxt C(const char *coluna, int largura) { return {TOrigemCampo::Coluna, coluna, largura}; }
constexpr TCampoTxt F(const char *texto, int largura) { return {TOrigemCampo::Fixo, texto, largura}; }
// Blanks in the place of a column the receivers no longer read.
constexpr TCampoTxt B(int largura) { return {TOrigemCampo::Fixo, "", largura}; }
// "1" in the place of the status, which the receivers take as valid.
constexpr TCampoTxt Status() { return F("1", 1); }

// The one table built mostly from values of the run instead of columns. A record is 6+4+8+6+1 = 25
// characters, yet both lists give this file a header length of 0, so that 0 says nothing about the
// record.
const TCampoTxt kCPRAX000[] = {
    {TOrigemCampo::Competencia, "", 6}, {TOrigemCampo::Versao, "", 4}, {TOrigemCampo::Data, "", 8},
    {TOrigemCampo::Hora, "", 6},        F("1", 1),
};

// The widths must add up to the header length in both lists: 31+2+2+1+4+4+4+1+1+12+10 = 72. The
// same check works for the other tables, apart from the control file and the municipalities. The
// four blanks after QTDE_EXIST must stay, or QTDE_WUX and all that follows would move left.
const TCampoTxt kLPRAX002[] = {
    C("UNIDADE_ID", 31), C("COD_LEITO", 2), C("CODTPLEITO", 2), C("D_ALTACOMP", 1), C("QTDE_EXIST", 4),
    B(4),                C("QTDE_WUX", 4),  Status(),          C("STATUSMOV", 1),  C("USUARIO", 12),
    C("DATA_ATU", 10),
};

// The 35 blanks near the end hold five places of 7 characters, the width that COD_ZOQWUX has
// further up. Together with the other fields they bring the record to 515, so a field may be
// emptied here but not dropped.
const TCampoTxt kLPRAX004[] = {
    C("UNIDADE_ID", 31), C("VOLK", 7),        C("CNPJ_MANT", 14),  C("PFPJ_IND", 1),   C("COD_ZOQWUX", 7),
    C("NIVEL_DEP", 1),   C("R_SOCIAL", 60),   C("NOME_FANTA", 60), C("LOGRADOURO", 40), C("NUMERO", 10),
    C("COMPLEMENT", 20), C("BAIRRO", 20),     C("COD_CEP", 8),     C("REG_SAUDE", 4),  C("MICRO_REG", 6),
    C("DIST_SANIT", 4),  C("DIST_ADMIN", 4),  C("TELEFONE", 13),   C("FAX", 13),       C("E_MAIL", 30),
    C("CPF", 11),        C("CNPJ", 14),       C("COD_ESFADM", 2),  C("COD_ATIV", 2),   C("RETEN_TRIB", 2),
    C("COD_NATORG", 2),  C("COD_CLIENT", 2),  C("NUM_ALVARA", 25), C("DATA_EXPED", 10), C("IND_ORGEXP", 2),
    C("TP_UNID_ID", 2),  C("COD_TURNAT", 2),  C("CODNIVHIER", 2),  B(2),               C("IND_UNIESP", 1),
    C("INDVINCWUX", 1),  C("D_TERCQAJ", 1),   C("SIGESTGEST", 2),  C("CODMUNGEST", 7), Status(),
    C("STATUSMOV", 1),
    // The seven module statuses, all valid.
    F("1111111", 7),
    // CODZOQWUX1 to CODZOQWUX5.
    B(35), C("DATA_ATU", 10), C("USUARIO", 12), C("CO_NATUREZA_JUR", 4),
};

// Names and widths are particular to each table and can't be copied from another: the movement
// column is STATUS_MOV here and STATUSMOV elsewhere, and COD_MUN takes 6 characters here but 7 in
// LPRAX018 and LPRAX019.
const TCampoTxt kLPRAX005[] = {
    C("CNPJ_MANT", 14), C("COD_BANCO", 3), C("NUM_AGENC", 5), C("R_SOCIAL", 60),  C("IR", 2),
    C("LOGRADOURO", 40), C("NUMERO", 5),   C("BAIRRO", 30),   C("COD_CEP", 8),    C("REG", 4),
    C("TELEFONE", 13),  C("CONTA_CC", 14), B(10),             Status(),           C("STATUS_MOV", 1),
    C("DATA_ATU", 10),  C("USUARIO", 12),  C("COD_MUN", 6),   C("CO_NATUREZA_JUR", 4),
};

const TCampoTxt kLPRAX006[] = {
    C("UNIDADE_ID", 31), C("CODATPREST", 2), C("COD_CONVEN", 2), Status(), C("STATUSMOV", 1),
    C("USUARIO", 12),    C("DATA_ATU", 10),
};

const TCampoTxt kLPRAX007[] = {
    C("UNIDADE_ID", 31), C("COD_PROG", 2), C("IND_ESTMUN", 1), Status(), C("STATUSMOV", 1),
    C("USUARIO", 12),    C("DATA_ATU", 10),
};

// USUARIO comes before DATA_ATU here, while LPRAX013 has them the other way round. Swapping them
// leaves the total at 221, because 12+10 equals 10+12, so a length check would not notice the
// mistake.
const TCampoTxt kLPRAX012[] = {
    C("UNIDADE_ID", 31), C("NSALAHBAG", 2),  C("NSALAHBAG_", 2), C("NSALA_DPI", 2),  C("NSALA_DPAC", 2),
    C("NSALAREAG", 2),   C("NSALAREAG_", 2), C("NSALAREHCV", 2), C("NMAQH_PROP", 2), C("NMAQH_OUTR", 2),
    C("NEURO_RESP", 60), C("CPF_NEURO", 11), C("DIRET_RESP", 60), C("CPF_DIRETO", 11), Status(),
    C("STATUSMOV", 1),   C("FILTAREIA", 1),  C("FILTCARV", 1),   C("ABRAND", 1),     C("DEIONIZ", 1),
    C("MOSMOREV", 1),    C("OUTROS", 1),     C("USUARIO", 12),   C("DATA_ATU", 10),
};

// Names and CPF numbers of the same people sit far apart: the CPF columns are near the start, most
// of the names after the equipment counts. The order is that of the record, so don't regroup them;
// the total is 535.
const TCampoTxt kLPRAX013[] = {
    C("UNIDADE_ID", 31), C("NSALARSIMU", 2), C("NSALARPLAN", 2), C("CPFMEDRADM", 11), C("CPFMRONCPD", 11),
    C("CPFMRCIRON", 11), C("CPFMR_RAD", 11), C("CPFMR_FIS", 11), C("NSLARARMFO", 2),  C("NSLARCONFM", 2),
    C("NSLARMOLDE", 2),  C("NSLARBOLCP", 2), C("NSLAQARMAZ", 2), C("NSLAQPREPA", 2),  C("NSLAQCDURA", 2),
    C("NSLAQLDURA", 2),  C("NSLACPFLUL", 2), C("QEQRSIMULA", 2), C("QEQRACELL6", 2),  C("QEQR_6SEME", 2),
    C("QEQR_6COME", 2),  C("QRORTV1050", 2), C("QRORV50150", 2), C("QROV150500", 2),  C("QRUNIDCOBA", 2),
    C("QEQRBRBAIX", 2),  C("QEQRBRMEDI", 2), C("QEQRBRALTA", 2), C("QEQRMONITA", 2),  C("QEQRMONITI", 2),
    C("QEQRSISPLN", 2),  C("QEQRDOSCLI", 2), C("QEQRFONSEL", 2), C("NM_MEDRADM", 60), C("NM_MRONCPD", 60),
    C("NM_MRCIRON", 60), C("NM_MR_RAD", 60), C("NM_MRFIS", 60),  C("CPFMRONC", 11),   C("NM_MRONC", 60),
    Status(),            C("STATUSMOV", 1),  C("DATA_ATU", 10),  C("USUARIO", 12),
};

// STATUS is read from the column here, and in LPRAX018 too, instead of being the constant that
// Status() supplies. Replacing it with Status() would keep the length of 97 but lose the stored
// value.
const TCampoTxt kLPRAX015[] = {
    C("UNIDADE_ID", 31), C("COD_INSTAL", 2), C("QTDE_INST", 20), C("NUM_LEITOS", 20), C("STATUS", 1),
    C("STATUSMOV", 1),   C("DATA_ATU", 10),  C("USUARIO", 12),
};

// The professional record; the previous layout's identity number is one
// character narrower.
#define ZARVO_LPRAX018(IDENT)                                                                                      \
    C("PROF_ID", 16), C("CPF_PROF", 11), C("PISPASEP", 11), C("NOME_PROF", 60), C("NOME_MAE", 60),                 \
        C("DATA_NASC", 10), C("COD_MUN", 7), C("SEXO", 1), C("NUM_LIVRO", 8), C("NUM_FOLHA", 4),                    \
        C("NUM_TERMO", 8), C("CODORGEMIS", 2), C("DATA_EMISS", 10), C("NUM_IDENT", IDENT), C("SIGLA_EST", 2),      \
        C("DTEMIIDENT", 10), C("DATA_ENTRA", 10), C("CTPS_NUMER", 7), C("SERIE", 5), C("SIGESTCTPS", 2),           \
        C("DTEMISCTPS", 10), C("LOGRADOURO", 40), C("NUMERO", 10), C("COMPLEMENT", 20), C("BAIRRODIST", 20),       \
        C("COD_CEP", 8), B(10), C("SIGLA_UF", 2), C("CODESCOLAR", 2), C("IND_NACIO", 1), C("NOME_CARTO", 60),      \
        C("COD_BANCO", 3), C("NOME_PAIS", 40), C("NUM_AGENC", 5), C("CONTA_CC", 14), C("COD_CNS", 15),             \
        C("D_TERCQAJ", 1), C("STATUS", 1), C("STATUSMOV", 1), C("DATA_ATU", 10), C("USUARIO", 12),                 \
        C("CD_RACA", 2), C("TELEFONE", 40), B(2), B(2), C("NOME_PAI", 60), C("CD_TP_LOGR", 3), B(13), B(4), B(4),  \
        C("PORTARIA", 16), C("DT_NATUR", 10), C("CD_PAIS", 3), C("COD_CERTID", 2), C("CO_ETNIA", 3), B(10)

// NUM_IDENT follows 208 characters, so with a width of 15 it fills positions 209 to 223 and
// SIGLA_EST starts at 224. The record is 718 long.
const TCampoTxt kLPRAX018[] = {ZARVO_LPRAX018(15)};
// With a width of 14, SIGLA_EST starts at 223 and every later field also sits one place further
// left, which gives 717. Both versions come from the same macro, so any other edit to the field
// list changes both layouts.
const TCampoTxt kLPRAX018Anterior[] = {ZARVO_LPRAX018(14)};
#undef ZARVO_LPRAX018

const TCampoTxt kLPRAX019[] = {
    C("UNIDADE_ID", 31), C("CODSERVCOM", 2), C("INDSERVCOM", 1), C("CNPJ", 14),     C("R_SOCIAL", 60),
    C("COD_MUN", 7),     Status(),           C("STATUSMOV", 1),  C("USUARIO", 12),  C("DATA_ATU", 10),
};

// The record mixes blank places with columns, and the last three fields come after the user and
// date pair that closes many other tables. Appending or moving a field changes the 135 given in
// both lists.
const TCampoTxt kLPRAX021[] = {
    C("UNIDADE_ID", 31), C("PROF_ID", 16),   C("COD_CBO", 6),       F("", 1),             C("IND_VINC", 6),
    C("CGHORAOUTR", 3),  C("CG_HORAAMB", 3), B(10),                 C("CONSELHOID", 2),   C("N_REGISTRO", 13),
    Status(),            C("STATUSMOV", 1),  C("USUARIO", 12),      C("DATA_ATU", 10),    C("COD_CNS", 15),
    C("TP_PRECEPTOR", 1), C("TP_RESIDENTE", 1), C("CGHORAHOSP", 3),
};

const TCampoTxt kLPRAX024[] = {C("NUM_AGEN", 5), C("NOME_AGENC", 20), C("UF_AGENC", 2), C("COD_BANCO", 3)};

// The last field is not a column of the dump: its origin asks the writer for the provider's name.
// It takes positions 81 to 140, directly after CNPJCPF, so a query built from this table must not
// look for a column for it.
const TCampoTxt kLPRAX032[] = {
    C("UNIDADE_ID", 31), C("CODSERVICO", 3), C("COD_CARACT", 1), Status(),          C("STATUSMOV", 1),
    C("D_AMB", 1),       C("D_AMBWUX", 1),   C("D_HOSP", 1),     C("D_HOSPWUX", 1), C("DATA_ATU", 10),
    C("USUARIO", 12),    C("COD_CLASS", 3),  C("CNPJCPF", 14),   {TOrigemCampo::Terceiro, "", 60},
};

const TCampoTxt kLPRAX037[] = {
    C("COD_MUN", 6),        C("COD_AREA", 4),      C("SEQ_EQUIPE", 8),       C("UNIDADE_ID", 31),
    C("TP_EQUIPE", 2),      C("NM_REFERENCIA", 60), C("DT_ATIVACAO", 10),    C("DT_DESATIVACAO", 10),
    C("CD_MOTIVO_DESATIV", 2), C("CD_TP_DESATIV", 2), C("STATUSMOV", 1),     C("DATA_ATU", 10),
    C("USUARIO", 12),       C("CO_PROF_WUX_PRECEPTOR", 16), C("CO_VOLK_PRECEPTOR", 7), C("CO_EQUIPE", 10),
};

// The fields common to both versions of the file, 123 characters in all. The macro ends without a
// comma so that a table can either stop there or add more fields.
#define ZARVO_LPRAX038                                                                                             \
    C("COD_MUN", 6), C("COD_AREA", 4), C("SEQ_EQUIPE", 8), C("PROF_ID", 16), C("UNIDADE_ID", 31),                 \
        C("COD_CBO", 6), C("IND_VINC", 6), C("TP_WUX_NAO_WUX", 1), C("FL_EQUIPEMINIMA", 1), C("MICROAREA", 2),     \
        C("DT_ENTRADA", 10), C("DT_DESLIGAMENTO", 10), C("DATA_ATU", 10), C("USUARIO", 12)

// CO_EQUIPE is appended at positions 124 to 133, so the first 123 positions are the same in both
// versions.
const TCampoTxt kLPRAX038[] = {ZARVO_LPRAX038, C("CO_EQUIPE", 10)};
const TCampoTxt kLPRAX038Anterior[] = {ZARVO_LPRAX038};
#undef ZARVO_LPRAX038

// The columns take 31+4+6+6+5 = 52 characters and the 82 trailing blanks fill the record up to
// 134. LPRAX046 and LPRAX072 have no bed count, so theirs ends at 47+82 = 129.
const TCampoTxt kLPRAX045[] = {
    C("UNIDADE_ID", 31), C("CO_HABILITACAO", 4), C("CMPT_INICIAL", 6), C("CMPT_FINAL", 6), C("QT_LEITOS", 5), B(82),
};

const TCampoTxt kLPRAX046[] = {
    C("UNIDADE_ID", 31), C("CO_REGRA", 4), C("CMPT_INICIAL", 6), C("CMPT_FINAL", 6), B(82),
};

const TCampoTxt kLPRAX052[] = {
    C("UNIDADE_ID", 31), C("TP_UNID_ID", 2), C("CD_SUBTIPO", 3), C("DATA_ATU", 10), C("USUARIO", 12),
};

const TCampoTxt kLPRAX058[] = {
    C("UNIDADE_ID", 31), C("COD_BANCO", 3), C("NUM_AGENC", 5), C("CONTA_CC", 14), C("DATA_ATU", 10),
    C("USUARIO", 12),
};

const TCampoTxt kLPRAX072[] = {
    C("UNIDADE_ID", 31), C("CO_ADESAO", 4), C("CMPT_INICIAL", 6), C("CMPT_FINAL", 6), B(82),
};

const TCampoTxt kNPRAX003[] = {C("COD_CONVEN", 2), C("DESCRICAO", 60)};

// Six CMPT columns of 6 characters and seven one-character flags follow the 68 characters of code,
// name and state, less one flag already counted: 6+60+2+7+30 = 105.
const TCampoTxt kNPRAX005[] = {
    C("COD_MUN", 6),         C("NOME_MUN", 60),       C("UF", 2),                C("TP_CADASTRO", 1),
    C("TP_PACTO", 1),        C("TP_PLENO_ORIGEM", 1), C("TP_ENVIA", 1),          C("TP_CIB_VUJ", 1),
    C("TP_ENVIA_VOLK", 1),   C("TP_MAC", 1),          C("CMPT_INI_PACTO", 6),    C("CMPT_FIM_PACTO", 6),
    C("CMPT_INI_CIB_VUJ", 6), C("CMPT_FIM_CIB_VUJ", 6), C("CMPT_INI_MAC", 6),
};

const TCampoTxt kNPRAX026[] = {C("COD_CBO", 6), C("DESCRICAO", 60), C("INDPROFISS", 1), C("TP_CBO_SAUDE", 1)};

const TCampoTxt kNPRAX041[] = {C("CD_SERV", 3), C("CD_CLASS", 3), C("SEQUENCIAL", 6), C("CD_ATIV", 6)};

const TCampoTxt kNPRAX071[] = {C("VOLK", 7), C("CPF_PROF", 11), C("COD_CNS", 15), C("FL_ART_PORTARIA", 1)};

const TCampoTxt kNPRAX073[] = {C("UNIDADE_ID", 31), C("INTERNACAO", 1), C("AMBULATORIAL", 1)};

// Header lengths: the record length, but none for the control file and 99
// over the municipalities' 105-character records.
const TArquivoTxt kAtual[] = {
    {"CPRAX000", 0, kCPRAX000},   {"LPRAX002", 72, kLPRAX002},  {"LPRAX004", 515, kLPRAX004},
    {"LPRAX005", 242, kLPRAX005}, {"LPRAX006", 59, kLPRAX006},  {"LPRAX007", 58, kLPRAX007},
    {"LPRAX012", 221, kLPRAX012}, {"LPRAX013", 535, kLPRAX013}, {"LPRAX015", 97, kLPRAX015},
    {"LPRAX018", 718, kLPRAX018}, {"LPRAX019", 139, kLPRAX019}, {"LPRAX021", 135, kLPRAX021},
    {"LPRAX024", 30, kLPRAX024},  {"LPRAX032", 140, kLPRAX032}, {"LPRAX037", 191, kLPRAX037},
    {"LPRAX038", 133, kLPRAX038}, {"LPRAX045", 134, kLPRAX045}, {"LPRAX046", 129, kLPRAX046},
    {"LPRAX052", 58, kLPRAX052},  {"LPRAX058", 75, kLPRAX058},  {"LPRAX072", 129, kLPRAX072},
    {"NPRAX003", 62, kNPRAX003},  {"NPRAX005", 99, kNPRAX005},  {"NPRAX026", 68, kNPRAX026},
    {"NPRAX041", 18, kNPRAX041},  {"NPRAX071", 34, kNPRAX071},  {"NPRAX073", 33, kNPRAX073},
};

// Same file names in the same order as kAtual; only LPRAX018 (717 instead of 718) and LPRAX038
// (123 instead of 133) have their own table and length. A file added to or removed from one list
// has to be changed in the other as well if both extracts are to keep the same set.
const TArquivoTxt kAnterior[] = {
    {"CPRAX000", 0, kCPRAX000},   {"LPRAX002", 72, kLPRAX002},  {"LPRAX004", 515, kLPRAX004},
    {"LPRAX005", 242, kLPRAX005}, {"LPRAX006", 59, kLPRAX006},  {"LPRAX007", 58, kLPRAX007},
    {"LPRAX012", 221, kLPRAX012}, {"LPRAX013", 535, kLPRAX013}, {"LPRAX015", 97, kLPRAX015},
    {"LPRAX018", 717, kLPRAX018Anterior}, {"LPRAX019", 139, kLPRAX019}, {"LPRAX021", 135, kLPRAX021},
    {"LPRAX024", 30, kLPRAX024},  {"LPRAX032", 140, kLPRAX032}, {"LPRAX037", 191, kLPRAX037},
    {"LPRAX038", 123, kLPRAX038Anterior}, {"LPRAX045", 134, kLPRAX045}, {"LPRAX046", 129, kLPRAX046},
    {"LPRAX052", 58, kLPRAX052},  {"LPRAX058", 75, kLPRAX058},  {"LPRAX072", 129, kLPRAX072},
    {"NPRAX003", 62, kNPRAX003},  {"NPRAX005", 99, kNPRAX005},  {"NPRAX026", 68, kNPRAX026},
    {"NPRAX041", 18, kNPRAX041},  {"NPRAX071", 34, kNPRAX071},  {"NPRAX073", 33, kNPRAX073},
};

} // namespace

// Returns a view of a static list, not a copy, so the caller neither frees it nor has to keep
// anything alive.
std::span<const TArquivoTxt> LayoutTxtZoq(TVersaoLayout versao)
{
    // Only Anterior is tested, so any other value gets the current layout. A third version would
    // need its own branch here.
    if (versao == TVersaoLayout::Anterior)
        return kAnterior;
    return kAtual;
}

// Adds up the widths of all the fields, blanks and fixed texts included, without any line ending.
// Use it for the record and cabecalho for the header, since they can differ: NPRAX005 gives 105
// here against a header of 99, and CPRAX000 gives 25 against 0.
int TamanhoRegistro(const TArquivoTxt &arquivo)
{
    int total = 0;
    for (const TCampoTxt &c : arquivo.campos)
        total += c.largura;
    return total;
}
