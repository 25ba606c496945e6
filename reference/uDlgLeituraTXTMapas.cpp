// The layouts of the nine processing files: for each, its file, its tab
// and, row by row in the loader's order, the field, the column where its
// text starts, the number of characters cut and the field's own width
// (which cuts longer texts).
#include "uDlgLeituraTXT.h"

namespace {

// Each row carries its own position, so the rows need not follow the columns of the file:
// CODMUNGEST (439) and SIGESTGEST (437) come after CO_NATUREZA_JUR (512). Columns that no row
// names, such as 39 to 60 after VOLK, are not read.
const TLinhaMapa kMapa1[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"VOLK", 32, 7, 7},
    {"NIVEL_DEP", 61, 1, 1},
    {"R_SOCIAL", 62, 60, 60},
    {"NOME_FANTA", 122, 60, 60},
    {"LOGRADOURO", 182, 40, 40},
    {"NUMERO", 222, 10, 10},
    {"COMPLEMENT", 232, 20, 20},
    {"BAIRRO", 252, 20, 20},
    {"COD_CEP", 272, 8, 8},
    {"TELEFONE", 298, 13, 13},
    {"FAX", 311, 13, 13},
    {"E_MAIL", 324, 30, 30},
    {"CPF", 354, 30, 11},
    {"CNPJ", 365, 14, 14},
    {"COD_ESFADM", 379, 2, 2},
    {"COD_ATIV", 381, 2, 2},
    {"COD_NATORG", 385, 2, 2},
    {"TP_UNID_ID", 426, 2, 2},
    {"COD_TURNAT", 428, 2, 2},
    {"CODNIVHIER", 430, 2, 2},
    {"DATA_ATU", 490, 10, 10},
    {"USUARIO", 500, 12, 12},
    {"CO_NATUREZA_JUR", 512, 4, 4},
    {"CODMUNGEST", 439, 7, 7},
    {"SIGESTGEST", 437, 2, 2},
};
// This table has no UNIDADE_ID: a professional is tied to an establishment through PROF_ID, which
// kMapa3 and kMapa6 hold beside it. PROF_ID is the last row although it fills columns 1 to 16,
// right before CPF_PROF at 17.
const TLinhaMapa kMapa2[] = {
    {"CPF_PROF", 17, 11, 11},
    {"NOME_PROF", 39, 60, 60},
    {"NOME_MAE", 99, 60, 60},
    {"DATA_NASC", 159, 10, 10},
    {"COD_MUN", 169, 7, 7},
    {"SEXO", 176, 1, 1},
    {"NUM_IDENT", 209, 14, 14},
    {"CTPS_NUMER", 245, 7, 7},
    {"LOGRADOURO", 269, 40, 40},
    {"NUMERO", 309, 10, 10},
    {"COMPLEMENT", 319, 20, 20},
    {"COD_CEP", 359, 8, 8},
    {"CODESCOLAR", 379, 2, 2},
    {"IND_NACIO", 381, 1, 1},
    {"COD_BANCO", 442, 2, 2},
    {"NUM_AGENC", 485, 5, 5},
    {"CONTA_CC", 490, 14, 14},
    {"COD_CNS", 504, 15, 15},
    {"DATA_ATU", 522, 10, 10},
    {"USUARIO", 532, 12, 12},
    {"NOME_PAI", 590, 60, 60},
    {"TELEFONE", 546, 40, 40},
    {"TIT_ELEIT", 653, 13, 13},
    {"PROF_ID", 1, 16, 16},
};
// UNIDADE_ID (1 to 31) and PROF_ID (32 to 47) keep the widths they have in kMapa1 and kMapa2, so
// that the keys can match. USUARIO (94 to 105) stands before DATA_ATU here, the reverse of kMapa1.
const TLinhaMapa kMapa3[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"PROF_ID", 32, 16, 16},
    {"COD_CBO", 48, 6, 6},
    {"IND_VINC", 55, 6, 6},
    {"CG_HORAAMB", 64, 3, 3},
    {"CGHORAOUTR", 61, 3, 3},
    {"CONSELHOID", 77, 2, 2},
    {"N_REGISTRO", 79, 13, 1},
    {"TP_PRECEPTOR", 131, 1, 1},
    {"TP_RESIDENTE", 132, 1, 1},
    {"DATA_ATU", 106, 10, 10},
    {"USUARIO", 94, 12, 12},
};
// Columns 35 to 41 are seven one-character fields in a row, so a position wrong by one would show
// a neighbour's value.
const TLinhaMapa kMapa4[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"CODSERVICO", 32, 3, 3},
    {"COD_CARACT", 35, 1, 1},
    {"STATUS", 36, 1, 1},
    {"STATUSMOV", 37, 1, 1},
    {"D_AMB", 38, 1, 1},
    {"D_AMBWUX", 39, 1, 1},
    {"D_HOSP", 40, 1, 1},
    {"D_HOSPWUX", 41, 1, 1},
    {"DATA_ATU", 42, 10, 10},
    {"USUARIO", 52, 12, 12},
    {"COD_CLASS", 64, 3, 3},
    {"RAZAO_SOCIAL_TERCEIRO", 81, 60, 60},
};
// The team comes first in the line: COD_MUN, COD_AREA and SEQ_EQUIPE fill columns 1 to 18, and
// UNIDADE_ID starts at 19 although it is the first row.
const TLinhaMapa kMapa5[] = {
    {"UNIDADE_ID", 19, 31, 31},
    {"COD_MUN", 1, 6, 6},
    {"COD_AREA", 7, 4, 4},
    {"SEQ_EQUIPE", 11, 8, 8},
    {"TP_EQUIPE", 50, 2, 2},
    {"NM_REFERENCIA", 52, 60, 60},
    {"DT_ATIVACAO", 112, 10, 10},
    {"DT_DESATIVACAO", 122, 10, 10},
    {"CD_MOTIVO_DESATIV", 132, 2, 2},
    {"CD_TP_DESATIV", 134, 2, 2},
    {"STATUSMOV", 136, 1, 1},
    {"DATA_ATU", 137, 10, 10},
    {"USUARIO", 147, 12, 12},
    {"CO_PROF_WUX_PRECEPTOR", 159, 16, 16},
    {"CO_VOLK_PRECEPTOR", 182, 7, 7},
    {"CO_EQUIPE", 182, 10, 10},
};
// The first 18 columns are those of kMapa5, which ties a member to the team; PROF_ID (19 to 34)
// then moves UNIDADE_ID to 35.
const TLinhaMapa kMapa6[] = {
    {"UNIDADE_ID", 35, 31, 31},
    {"COD_MUN", 1, 6, 6},
    {"COD_AREA", 7, 4, 4},
    {"SEQ_EQUIPE", 11, 8, 8},
    {"PROF_ID", 19, 16, 16},
    {"COD_CBO", 66, 6, 6},
    {"IND_VINC", 72, 6, 6},
    {"TP_WUX_NAO_WUX", 78, 1, 1},
    {"FL_EQUIPEMINIMA", 79, 1, 1},
    {"MICROAREA", 80, 2, 2},
    {"DT_ENTRADA", 82, 10, 10},
    {"DT_DESLIGAMENTO", 92, 10, 10},
    {"DATA_ATU", 102, 10, 10},
    {"USUARIO", 112, 12, 12},
};
// The three quantities take four characters each, 37 to 48; columns 36, 49 and 50 are not read.
const TLinhaMapa kMapa7[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"COD_LEITO", 32, 2, 2},
    {"CODTPLEITO", 34, 2, 2},
    {"QTDE_EXIST", 37, 4, 4},
    {"QTDE_CONTR", 41, 4, 4},
    {"QTDE_WUX", 45, 4, 4},
    {"DATA_ATU", 63, 10, 10},
    {"USUARIO", 51, 12, 12},
};
// The fields leave no gap: 31 + 4 + 6 + 6 + 5 characters, up to column 52.
const TLinhaMapa kMapa8[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"COD_HABILITACAO", 32, 4, 4},
    {"CMPT_INICIAL", 36, 6, 6},
    {"CMPT_FINAL", 42, 6, 6},
    {"QT_LEITOS", 48, 5, 5},
};
// As kMapa8, with COD_REGRA in the place of COD_HABILITACAO and no quantity, up to column 47.
const TLinhaMapa kMapa9[] = {
    {"UNIDADE_ID", 1, 31, 31},
    {"COD_REGRA", 32, 4, 4},
    {"CMPT_INICIAL", 36, 6, 6},
    {"CMPT_FINAL", 42, 6, 6},
};

// N is deduced from the array, so a row added to a map needs no second number kept in step.
template <std::size_t N>
QList<TLinhaMapa> Lista(const TLinhaMapa (&linhas)[N])
{
    return QList<TLinhaMapa>(linhas, linhas + N);
}

} // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. A tenth
// entry would also need kTabelas raised, since the dialog's arrays are sized by it.
const QList<TArquivoProcessamento> &ArquivosProcessamento()
{
    static const QList<TArquivoProcessamento> arquivos{
        {"Estabelecimentos", "lprax004.txt", "Dbgrid1", Lista(kMapa1)},
        {"Profissionais", "lprax018.txt", "DBGrid2", Lista(kMapa2)},
        {"Carga Horária do Profissional", "lprax021.txt", "DBGrid3", Lista(kMapa3)},
        {"Serviço Especializado", "lprax032.txt", "DBGrid4", Lista(kMapa4)},
        {"Equipes", "lprax037.txt", "DBGrid5", Lista(kMapa5)},
        {"Profissionais das Equipes", "lprax038.txt", "DBGrid6", Lista(kMapa6)},
        {"Leitos Hospitalares", "lprax002.txt", "DBGrid7", Lista(kMapa7)},
        {"Habilitações", "lprax045.txt", "DBGRID8", Lista(kMapa8)},
        {"Regras Contratuais", "lprax046.txt", "DBGRID9", Lista(kMapa9)},
    };
    return arquivos;
}
