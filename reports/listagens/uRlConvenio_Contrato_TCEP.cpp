/*
 * Defines a listing with two heading levels, municipality and establishment, and a detail table of
 * agreements beneath. The master row prints nothing of its own: it supplies the group keys and the
 * two values that open the detail query. Master rows live in f.L and detail rows in f.D, each read
 * from its own cursor, so both can stay open together. The two static methods turn the stored
 * codes into printed words.
 */
#include "uRlConvenio_Contrato_TCEP.h"

#include "uDmConsultas.h"

namespace {

// Returns a function that reads the column when the label prints. It keeps only the pointer, so
// coluna must outlive the report; the string literals passed here do.
TTextoRl Aparado(const char *coluna)
{
    return [coluna](TfrmRlListagem &f) { return f.d(coluna).trimmed(); };
}

TDefListagem Definicao(const QString &Unidade, const QString &Municipio, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlConvenio_Contrato_TCEP");
    def.titulo = QStringLiteral("Relatório de Convênio, Contrato e TCEP");
    def.info = Info;
    // Both filters go to the query as they are, empty or not; no choice between them is made here.
    def.abre = [Unidade, Municipio](TfrmRlListagem &) {
        return dmConsultas->AbreRlConvenioContratoTcep(Unidade, Municipio);
    };
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    // The municipality's heading when it changes, the establishment's when
    // its registry number does.
    TNivelRl municipio;
    // The key is the code, not the name, so two municipalities of the same name still get separate
    // headings.
    municipio.chave = [](TfrmRlListagem &f) { return f.l("cod_mun"); };
    municipio.cabecalho = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("MUNICÍPIO : ") + f.l("cod_mun") + QStringLiteral(" - ") + f.l("nome_mun");
    });
    TNivelRl estab;
    estab.chave = [](TfrmRlListagem &f) { return f.l("volk"); };
    estab.cabecalho = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("VOLK : ") + f.l("volk").trimmed() + QStringLiteral(" - ") + f.l("nome_fanta").trimmed();
    });
    // The order sets the nesting: the municipality is added first and encloses the establishment.
    def.niveis << municipio << estab;
    // Zero height makes the row invisible, yet the band is still needed as the master to which the
    // detail is attached.
    def.linha.altura = 0;
    // Uses unidade_id, while the heading groups by volk; the master query has to supply both,
    // along with cod_mun.
    def.abreDetalhe = [](TfrmRlListagem &f) {
        return dmConsultas->AbreRlConvenioContratoTcepDetalhe(f.l("unidade_id"), f.l("cod_mun"));
    };
    def.leDetalhe = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel2, f.D); };
    // The x positions repeat those of the detail labels below, so a column must be moved in both
    // places. The last one ends at 539 (465 + 74).
    def.cabecalhoDetalhe = FaixaLegendas({{"Identificação", 10, 150}, {"Tipo", 162, 60}, {"Gestão", 224, 60},
                                          {"Documento", 286, 100}, {"Vigência Inicial", 388, 75},
                                          {"Vigência Final", 465, 74}});
    TFaixaRl linha;
    linha.altura = 12;
    // A name that goes on in further lines keeps 4 pt clear of the next
    // column.
    linha.rotulos << Valor(10, 0, 148, Aparado("nm_referencia"))
                  << Valor(162, 0, 60, [](TfrmRlListagem &f) {
                         return TfrmRlConvenio_Contrato_TCEP::TextoTipo(f.d("tipo"));
                     })
                  << Valor(224, 0, 60, [](TfrmRlListagem &f) {
                         return TfrmRlConvenio_Contrato_TCEP::TextoGestao(f.d("gestao"));
                     })
                  << Valor(286, 0, 100, Aparado("nu_doc_portaria"))
                  << Valor(388, 0, 75, Aparado("vigencia_inicial")) << Valor(465, 0, 74, Aparado("vigencia_final"));
    def.linhaDetalhe = linha;
    return def;
}

} // namespace

TfrmRlConvenio_Contrato_TCEP::TfrmRlConvenio_Contrato_TCEP(const QString &Unidade, const QString &Municipio,
                                                           const QString &Info, QWidget *parent)
    : TfrmRlListagem(Definicao(Unidade, Municipio, Info), parent)
{
}

// Compares after trimming, so a padded "1 " still gives CONTRATO. An unknown code such as "7"
// comes back trimmed, and an empty one stays empty. Being static, it needs no form.
QString TfrmRlConvenio_Contrato_TCEP::TextoTipo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("0"))
        return QStringLiteral("CONVÊNIO");
    if (t == QLatin1String("1"))
        return QStringLiteral("CONTRATO");
    if (t == QLatin1String("2"))
        return QStringLiteral("TCEP");
    return t;
}

// Works like TextoTipo but with its own codes: "0" means the municipality here, not an agreement.
QString TfrmRlConvenio_Contrato_TCEP::TextoGestao(const QString &gestao)
{
    const QString g = gestao.trimmed();
    if (g == QLatin1String("0"))
        return QStringLiteral("MUNICÍPIO");
    if (g == QLatin1String("1"))
        return QStringLiteral("ESTADO");
    return g;
}
