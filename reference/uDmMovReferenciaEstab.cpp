// The establishment reference files: valid and expired codes, outsourced
// providers, teaching and philanthropic hospitals, cooperatives, notifying
// establishments and contract administrators, each a base of its own.
#include "uLeituraReferencia.h"

#include "Cp1252.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QProgressBar>

using referencia::Conversao;
using referencia::Layout;
using referencia::TCampo;
using referencia::TLayout;

namespace {

// Teaching-hospital certificates and the philanthropic-hospital programme.
const TCampo kPortarias[] = {
    {1, 7, "volk"},
    {8, 60, "portaria"},
    {68, 6, "cmpt_inicial"},
    {74, 6, "cmpt_final"},
    {0, 0, "dt_lancamento", Conversao::Nulo},
    {0, 0, "data_atu", Conversao::Hoje},
    {0, 0, "usuario", Conversao::Fixo, "ZARVO"},
};

// Each row gives the first column, counted from 1, the width and the table column it fills. The
// fields sit one column apart: volk takes 1 to 7, column 8 is skipped and cod_mun starts at 9.
// Widening a field without moving those after it would make the slices overlap.
const TCampo kVolkVal[] = {
    {1, 7, "volk", Conversao::Aparado},        {9, 6, "cod_mun", Conversao::Aparado},
    {16, 6, "competencia", Conversao::Aparado}, {23, 2, "cd_motivo_desab", Conversao::Aparado},
    {26, 1, "tp_gestao", Conversao::Aparado},  {28, 1, "status_estab", Conversao::Aparado},
};

const TCampo kVolkWux[] = {
    {1, 7, "volk", Conversao::Aparado},           {9, 60, "nome_fanta", Conversao::Aparado},
    {70, 6, "cod_mun", Conversao::Aparado},       {77, 1, "tp_wux_nao_wux", Conversao::Aparado},
    {79, 2, "tp_unid_id", Conversao::Aparado},
};

// The same one-column gap runs through the whole record: co_unidade ends at 9 + 31 - 1 = 39, so
// nome_fanta starts at 41, and the last field, ch_total, ends at 357.
const TCampo kCoordCap[] = {
    {1, 7, "volk", Conversao::Aparado},
    {9, 31, "co_unidade", Conversao::Aparado},
    {41, 60, "nome_fanta", Conversao::Aparado},
    {102, 6, "cod_mun", Conversao::Aparado},
    {109, 2, "tp_unidade", Conversao::Aparado},
    {112, 16, "co_profissional_wux", Conversao::Aparado},
    {129, 1, "tp_wux_nao_wux", Conversao::Aparado},
    {131, 6, "ind_vinculacao", Conversao::Aparado},
    {138, 60, "no_profissional", Conversao::Aparado},
    {199, 11, "co_cpf", Conversao::Aparado},
    {211, 15, "co_cns", Conversao::Aparado},
    {227, 80, "no_email", Conversao::Aparado},
    {308, 40, "nu_telefone", Conversao::Aparado},
    {349, 6, "co_cbo", Conversao::Aparado},
    {356, 2, "ch_total", Conversao::Aparado},
};

// Columns 8 to 14 and column 27 are not loaded. The codservico slice (15, width 3) is cut again by
// the line test in ImportarTerceirosBrasil, so the two must change together.
const TCampo kTerceiros[] = {
    {1, 7, "volk"},          {15, 3, "codservico"},     {18, 3, "cod_class"},
    {21, 6, "cod_mun"},      {28, 14, "cnpj_cpf"},      {42, 60, "razao_social"},
    {102, 3, "cod_banco"},   {105, 5, "num_agencia"},   {110, 14, "conta_corrente"},
    {124, 60, "nome_fanta"}, {184, 1, "d_ambwux", Conversao::Aparado}, {185, 1, "d_hospwux", Conversao::Aparado},
};

// The fields touch with no gap, and the municipality comes before the volk, unlike the other volk
// layouts here: 1 to 6, 7 to 13, 14 to 19, 20 to 79.
const TCampo kCooperativas[] = {{1, 6, "cod_mun"}, {7, 7, "volk"}, {14, 6, "cod_cbo"}, {20, 60, "nome_fanta"}};

const TCampo kNotificantes[] = {{1, 7, "volk"}};

// The fields follow each other without a gap, from 1 to 301. The municipality code is 7 wide here,
// against 6 for cod_mun in the other layouts.
const TCampo kGerenteAdmin[] = {
    {1, 14, "nu_cnpj_adm", Conversao::Aparado},   {15, 60, "no_empresarial", Conversao::Aparado},
    {75, 60, "no_logradouro", Conversao::Aparado}, {135, 10, "nu_logradouro", Conversao::Aparado},
    {145, 60, "no_bairro", Conversao::Aparado},   {205, 7, "co_municipio", Conversao::Aparado},
    {212, 3, "co_ddd_tel", Conversao::Aparado},   {215, 40, "nu_telefone", Conversao::Aparado},
    {255, 3, "co_ddd_fax", Conversao::Aparado},   {258, 40, "nu_fax", Conversao::Aparado},
    {298, 4, "co_natureza_jur", Conversao::Aparado},
};

// A layout ties a field list to the table it fills, so lprax049 and lprax050 can share kPortarias.
// A change to that list therefore reaches both tables.
const TLayout kLayLprax049 = Layout("lprax049", kPortarias);
const TLayout kLayLprax050 = Layout("lprax050", kPortarias);
const TLayout kLayLprax057 = Layout("lprax057", kVolkVal);
const TLayout kLayNprax082 = Layout("nprax082", kVolkWux);
const TLayout kLayNprax088 = Layout("nprax088", kCoordCap);
const TLayout kLayLprax061 = Layout("lprax061", kTerceiros);
const TLayout kLayLprax062 = Layout("lprax062", kCooperativas);
const TLayout kLayNprax073 = Layout("nprax073", kNotificantes);
const TLayout kLayNprax101 = Layout("nprax101", kGerenteAdmin);

// Gathers the arguments of referencia::Leitura in another order, so that the two with usual values
// can be left out at the end. The header flag has no default: each caller has to say how its file
// starts.
TdmMov::TLeituraReferencia Arquivo(const char *arquivo, const TLayout &layout, const char *titulo,
                                    const char *rotina, bool cabecalho, const char *local = "001",
                                    bool tracoFinal = true)
{
    return referencia::Leitura(arquivo, layout, titulo, rotina, local, tracoFinal, cabecalho);
}

} // namespace

bool TdmMov::ImportarCertificadoHospEnsino(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                           bool usaGeral)
{
    return ImportaArquivoUnico(QStringLiteral("ImportarCertificadoHospEnsino"),
                               Arquivo("ENSVOLK.TXT", kLayLprax049, "Estab. Certificados Hospital de Ensino",
                                       "ImportarCertificadoHospEnsino", false),
                               label, gaugeArquivo, gaugeGeral, usaGeral, QString());
}

bool TdmMov::ImportarHospFilantrop(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral)
{
    return ImportaArquivoUnico(QStringLiteral("ImportarHospFilantrop"),
                               Arquivo("FILVOLK.TXT", kLayLprax050,
                                       "Adesão ao Programa de Restrut. Hosp. Filantrópicos", "ImportarHospFilantrop",
                                       false),
                               label, gaugeArquivo, gaugeGeral, usaGeral, QString());
}

// Loads three files into three tables as one load: they are emptied together and the first step
// that fails ends the load with false. The catalogue entry is written after the load has returned,
// not inside it.
bool TdmMov::ImportarVOLKValidos(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral, bool usaGeral)
{
    if (usaGeral && gaugeGeral) {
        gaugeGeral->setValue(0);
        gaugeGeral->setVisible(true);
    }
    // Taken from VOLKVAL.txt alone, although the catalogue entry it dates is written only when all
    // three files have loaded.
    const QString data = DataArquivoReferencia(QStringLiteral("VOLKVAL.txt"));
    const TLeituraReferencia validos = Arquivo("VOLKVAL.txt", kLayLprax057, "VOLK Válidos/Expirados",
                                               "ImportarVOLKValidos", false, "001");
    const TLeituraReferencia wux = Arquivo("VOLK_WUX.txt", kLayNprax082,
                                           "Pontos de Telessaúde / Hospital Geral de Referência",
                                           "ImportarVOLKValidos", false, "002");
    const TLeituraReferencia caps = Arquivo("COORDCAP.txt", kLayNprax088, "CAPS e Coordenador do CAPS",
                                            "ImportarVOLKValidos", false, "003");
    const bool ok = ExecutaCargaReferencia(QStringLiteral("ImportarVOLKValidos"), [&] {
        referencia::MostraTexto(label, QStringLiteral("Aguarde, preparando as tabelas..."));
        // All three tables are emptied before the first file is read, so no file is loaded next to
        // rows of an earlier run.
        for (const char *tabela : {"LPRAX057", "NPRAX088", "NPRAX082"}) {
            if (!ExcluiTabela(QString::fromLatin1(tabela)))
                return false;
        }
        // The general gauge moves by thirds, rounded: 1/3 gives 33, 2/3 gives 67, then 100.
        const struct {
            const TLeituraReferencia *leitura;
            const char *texto;
            int geral;
        } passos[] = {{&validos, "Carregando arquivo : VOLK Válidos/Expirados", 33},
                      {&wux, "Carregando arquivo : Pontos de Telessaúde / Hospital Geral de Referência", 67},
                      {&caps, "Carregando arquivo : CAPS e Coordenador do CAPS.", 100}};
        // The gauge moves only after its file has loaded, so a failure in the second file leaves
        // it at 33.
        for (const auto &p : passos) {
            referencia::MostraTitulo(label, gaugeArquivo, QString::fromUtf8(p.texto));
            if (!CarregaArquivoReferencia(*p.leitura, label, gaugeArquivo))
                return false;
            if (usaGeral && gaugeGeral)
                gaugeGeral->setValue(p.geral);
        }
        return true;
    });
    // Only a base that loaded is called current in the catalogue.
    if (ok)
        Grava_CPRAX001(QStringLiteral("04"), data);
    // Runs after a failed load too: a full file gauge means the work has ended, and only the
    // return value tells whether it succeeded.
    if (gaugeArquivo)
        gaugeArquivo->setValue(100);
    return ok;
}

bool TdmMov::ImportarTerceirosBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                     bool usaGeral)
{
    // Kept as a variable that can be changed, because the line test has to be added after Arquivo
    // has built the description.
    TLeituraReferencia l = Arquivo("LPRAXTER.txt", kLayLprax061, "Terceiros Brasil", "ImportarTerceirosBrasil", false);
    // A line without a service code stands for the line after it.
    l.trocaPelaProxima = [](const QString &linha) {
        // Columns 15 to 17 are codservico in kTerceiros. Only blanks there make the test true; a
        // code padded with blanks still counts as a code.
        return platform::trimBlanks(referencia::Corta(linha, 15, 3)).isEmpty();
    };
    // Of the single-file loaders in these sources this one alone passes a code as the last
    // argument; the others pass an empty text.
    return ImportaArquivoUnico(QStringLiteral("ImportarTerceirosBrasil"), l, label, gaugeArquivo, gaugeGeral, usaGeral,
                               QStringLiteral("06"));
}

bool TdmMov::ImportarCooperativasBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                        bool usaGeral)
{
    return ImportaArquivoUnico(QStringLiteral("ImportarCooperativasBrasil"),
                               Arquivo("COOPERCBO.TXT", kLayLprax062, "Cooperativas Brasil",
                                       "ImportarCooperativasBrasil", true),
                               label, gaugeArquivo, gaugeGeral, usaGeral, QString());
}

// Marks the establishments whose volk is in nprax073 at the moment of the call, so the result
// depends on whether the old or the new list is loaded. A database error goes up to the caller.
void TdmMov::MarcaEstabNotificantes()
{
    qryUpdate2.close();
    qryUpdate2.setSql(QStringLiteral("update lprax004 set statusmov = '1' "
                                     "where volk in (select n.volk from nprax073 n)"));
    qryUpdate2.exec();
}

// Marks, empties, loads and marks again. An establishment only in the old list is reached by the
// first marking, one only in the new list by the second; one in both is set to the same value
// twice, which changes nothing.
bool TdmMov::ImportarEstabNotificantes(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                       bool usaGeral)
{
    if (usaGeral && gaugeGeral) {
        gaugeGeral->setValue(0);
        gaugeGeral->setVisible(true);
    }
    const TLeituraReferencia l = Arquivo("VOLK_NOTIF.TXT", kLayNprax073, "Estabelecimentos Notificantes",
                                         "ImportarEstabNotificantes", true, "002");
    // The establishments that leave the list and those that enter it are
    // both checked again.
    auto marca = [this](const char *local) {
        // Turns the exception into false, so that the marking can stand in the load's chain of
        // conditions. The place tells the two calls apart in the log: 001 before the load and 003
        // after it, with 002 given to the file's own reading.
        try {
            MarcaEstabNotificantes();
            return true;
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov - ImportarEstabNotificantes - ") + QLatin1String(local)
                         + QStringLiteral(" - ") + e.message());
            return false;
        }
    };
    const bool ok = ExecutaCargaReferencia(QStringLiteral("ImportarEstabNotificantes"), [&] {
        // The marking has to come first: once NPRAX073 is empty, nothing tells which
        // establishments were on the old list. If it fails, the table is not emptied.
        if (!marca("001") || !ExcluiTabela(QStringLiteral("NPRAX073")))
            return false;
        referencia::MostraTitulo(label, gaugeArquivo, l.titulo);
        // The second marking runs only after a complete load, since it reads the rows just
        // written.
        return CarregaArquivoReferencia(l, label, gaugeArquivo) && marca("003");
    });
    if (gaugeArquivo)
        gaugeArquivo->setValue(100);
    if (usaGeral && gaugeGeral)
        gaugeGeral->setValue(100);
    return ok;
}

bool TdmMov::ImportarGerenteAdminContrato(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                          bool usaGeral)
{
    // The place "001" equals the default but has to be written out, because the false for
    // tracoFinal comes after it.
    return ImportaArquivoUnico(QStringLiteral("ImportarGerenteAdminContrato"),
                               Arquivo("GERENTEADMINCONTRATOS.TXT", kLayNprax101, "Gerência/Administração(Terceiro)",
                                       "ImportarGerenteAdminContrato", true, "001", false),
                               label, gaugeArquivo, gaugeGeral, usaGeral, QString());
}
