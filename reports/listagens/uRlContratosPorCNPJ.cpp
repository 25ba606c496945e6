/*
 * Defines a two-level listing, companies with their contracts below, and leaves the running of it
 * to TfrmRlListagem. Definicao only assembles functions: the master query fills f.L from
 * qryConsultaRel1, then each company opens a detail query on qryConsultaRel2 that fills f.D.
 * Counter C[0] counts the contracts of one company between its lines and its footer.
 */
#include "uRlContratosPorCNPJ.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

namespace {

// A null date gives an empty text; otherwise 5 March 2024 gives "05/03/2024".
QString Dia(db::Query &q, const char *coluna)
{
    const QString nome = QString::fromLatin1(coluna);
    return q.isNull(nome) ? QString() : q.asDate(nome).toString(QStringLiteral("dd/MM/yyyy"));
}

TDefListagem Definicao(const QString &Unidade, const QString &Info)
{
    TDefListagem def;
    def.estiloB = true;
    def.nome = QStringLiteral("frmRlContratosPorCNPJ");
    def.titulo = QStringLiteral("Relatório de Contratos por CNPJ");
    def.info = Info;
    // An empty Unidade selects the query over all establishments. Unidade is captured by value
    // because the function runs long after Definicao has returned.
    def.abre = [Unidade](TfrmRlListagem &) {
        return Unidade.isEmpty() ? dmConsultas->AbreRlContratosPorCnpj()
                                 : dmConsultas->AbreRlContratosPorCnpjEstab(Unidade);
    };
    def.le = [](TfrmRlListagem &f) { return LeLinhaQuery(dmConsultas->qryConsultaRel1, f.L); };
    def.linha.altura = 16;
    def.linha.rotulos << Valor(0, 3, 539, [](TfrmRlListagem &f) {
        return QStringLiteral("CNPJ :") + f.l("nu_cnpj_adm") + QStringLiteral(" - ") + f.l("no_empresarial");
    }, true);
    // Depends on the master row already being in f.L, since its CNPJ selects the contracts.
    def.abreDetalhe = [Unidade](TfrmRlListagem &f) {
        return dmConsultas->AbreRlContratosPorCnpjDetalhe(f.l("nu_cnpj_adm"), Unidade);
    };
    def.leDetalhe = [](TfrmRlListagem &f) {
        // The validity dates print as the registry writes dates, day first,
        // whatever the station's own date format.
        db::Query &q = dmConsultas->qryConsultaRel2;
        // The dates have to be taken before LeLinhaQuery, which moves the cursor on after copying
        // the row; read afterwards, they would belong to the next contract.
        QString inicial, final;
        if (q.isOpen() && !q.eof()) {
            inicial = Dia(q, "dt_vigencia_inicial");
            final = Dia(q, "dt_vigencia_final");
        }
        if (!LeLinhaQuery(q, f.D))
            return false;
        // Replaces the plain text LeLinhaQuery stored under the same lower-case names.
        f.D.insert(QStringLiteral("dt_vigencia_inicial"), inicial);
        f.D.insert(QStringLiteral("dt_vigencia_final"), final);
        return true;
    };
    TFaixaRl linha;
    linha.altura = 26;
    linha.rotulos << Rotulo(10, 0, 70, QStringLiteral("Tipo Contrato:"), true)
                  << Valor(82, 0, 80, [](TfrmRlListagem &f) {
                         // Only "C" prints as a contract; every other value, an empty one
                         // included, prints as an amendment.
                         return f.d("fl_tipo_contrato") == QLatin1String("C") ? QStringLiteral("CONTRATO")
                                                                              : QStringLiteral("ADITIVO");
                     })
                  << Rotulo(170, 0, 60, QStringLiteral("Vig. Inicial:"), true)
                  << Valor(232, 0, 80, [](TfrmRlListagem &f) { return f.d("dt_vigencia_inicial"); })
                  << Rotulo(320, 0, 60, QStringLiteral("Vig. Final:"), true)
                  << Valor(382, 0, 80, [](TfrmRlListagem &f) { return f.d("dt_vigencia_final"); })
                  << Valor(10, 12, 529, [](TfrmRlListagem &f) {
                         return QStringLiteral("Nome Fantasia: ") + f.d("nome_fanta");
                     });
    // Counts after the line has printed, so the footer finds the full number.
    linha.apos = [](TfrmRlListagem &f) { ++f.C[0]; };
    def.linhaDetalhe = linha;
    TFaixaRl rodape = FaixaTexto([](TfrmRlListagem &f) {
        return QStringLiteral("Total de contratos :  ") + QString::number(f.C[0]);
    });
    // Resets once the footer has shown the total, so the next company starts from zero; resetting
    // earlier would print 0.
    rodape.apos = [](TfrmRlListagem &f) { f.C[0] = 0; };
    def.rodapeDetalhe = rodape;
    return def;
}

} // namespace

TfrmRlContratosPorCNPJ::TfrmRlContratosPorCNPJ(const QString &Unidade, const QString &Info, QWidget *parent)
    : TfrmRlListagem(Definicao(Unidade, Info), parent)
{
}
