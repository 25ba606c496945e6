// One golden file (text, and the PDF read back) per listing of the main
// menu over the shared base.
#include "ListagensFixture.h"
#include "RelatoriosTeste.h"

#include "uEmiteRelatorio.h"
#include "uRlSaida.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a table of listing definitions through one form class and checks two outputs of each
// against a single stored text. For each row the test builds the definition, lays it out in a
// form, and compares the form's text with the golden file exactly. It then writes the same form's
// pages to a PDF, reads that back with pdftotext and compares it by words. The base is prepared
// once, before the first definition is built, and all rows share it.
struct CasoGolden {
    const char *arquivo;
    // Held as a callable because the table is initialised before main() runs, while the definition
    // must be built only after the test has called Base().
    std::function<TDefListagem()> def;
};

// One builder may fill several rows when an argument selects the variant: DefRlProfMuitosVinculos
// appears with 2012300, 2012400 and 2012500, each with its own file. The file name identifies the
// row both on disk and in failure messages, so it must be unique, and a new row needs its golden
// file recorded.
const CasoGolden kGoldens[] = {
    {"info_export_estab_2.txt", [] { return DefRlInfoExport(2011120, QStringLiteral("2"), {}, {}, {}); }},
    {"info_export_estab_3.txt", [] { return DefRlInfoExport(2011110, QStringLiteral("3"), {}, QStringLiteral("355030"), ql("SÃO PAULO")); }},
    {"info_export_prof_2.txt", [] { return DefRlInfoExport(2012030, QStringLiteral("2"), {}, {}, {}); }},
    {"info_export_mant_3.txt", [] { return DefRlInfoExport(2015020, QStringLiteral("3"), {}, {}, {}); }},
    {"estab_excluidos.txt", [] { return DefRlEstabExcluidos(); }},
    {"estab_cnpj_dup.txt", [] { return DefRlEstabCnpjDup(); }},
    {"mant_cnpj_dup.txt", [] { return DefRlMantCnpjDup(); }},
    {"prof_cpf_dup.txt", [] { return DefRlProfCpfDup(); }},
    {"prof_sem_vinc.txt", [] { return DefRlProfSemVinc(); }},
    {"prof_com_cns.txt", [] { return DefRlProfCNS(true); }},
    {"prof_sem_cns.txt", [] { return DefRlProfCNS(false); }},
    {"analise_criticas.txt", [] { return DefRlAnaliseCriticas({}, {}); }},
    {"analise_criticas_mun.txt", [] { return DefRlAnaliseCriticasMun(); }},
    {"estab_rejeit.txt", [] { return DefRlEstabRejeit(); }},
    {"prof_por_tp_vinculacao.txt", [] { return DefRlProfPorTpVinculacao(false, {}, {}, {}, {}); }},
    {"prof_por_tp_vinculacao_cnpj.txt", [] { return DefRlProfPorTpVinculacao(true, {}, {}, {}, {}); }},
    {"prof_por_cbo.txt", [] { return DefRlProfPorCBO(false, {}, {}, {}, {}); }},
    {"prof_por_cbo_1999a.txt", [] { return DefRlProfPorCBO(true, {}, {}, {}, {}); }},
    {"prof_por_estab_por_cbo.txt", [] { return DefRlProfPorEstabPorCBO({}, {}, {}, {}); }},
    {"prof_mais2_vinc_publ.txt", [] { return DefRlProfMuitosVinculos(2012300, {}, {}); }},
    {"prof_mais5_vinc_priv.txt", [] { return DefRlProfMuitosVinculos(2012400, {}, {}); }},
    {"prof_esf_mais3_estab.txt", [] { return DefRlProfMuitosVinculos(2012500, {}, {}); }},
    {"prof_provab.txt", [] { return DefRlProfPROVAB(QStringLiteral("PROVAB")); }},
    {"prof_mais_medicos.txt", [] { return DefRlProfPROVAB(QStringLiteral("MAISMEDICO")); }},
    {"prof_crit_lot_mais_med.txt", [] { return DefRlProfCritLotMaisMed({}, {}, {}); }},
    {"justificativas_port134.txt", [] { return DefRlJustificativasPorProf(true, {}, {}); }},
    {"justificativas_nao_desl.txt", [] { return DefRlJustificativasPorProf(false, {}, {}); }},
    {"estab_por_tipo.txt", [] { return DefRlEstabporTipoSubTipo({}, {}, {}); }},
    {"estab_por_nivel_atencao.txt", [] { return DefRlEstabporNivelAtencao({}, {}, QStringLiteral("0"), {}); }},
    {"estab_por_habilitacao.txt", [] { return DefRlEstabporHabilitacao(2011202, {}, {}, {}, {}); }},
    {"estab_por_regra_contratual.txt", [] { return DefRlEstabporHabilitacao(2011203, {}, {}, {}, {}); }},
    {"estab_por_resid_terapeutica.txt", [] { return DefRlEstabporResidTerapeutica({}, {}, {}); }},
    {"tipo_equip_por_estab.txt", [] { return DefRlTipodeEquipporEstab({}, {}, {}); }},
    {"prof_por_estab.txt", [] { return DefRlProfPorEstab({}, {}, {}); }},
    {"prof_wux_nao_wux.txt", [] { return DefRlProfWuxNaoWux({}, {}, {}); }},
    {"prof_desligados_estab.txt", [] { return DefRlProfDesligadosEstab({}, {}, {}, {}); }},
    {"end_unidades.txt", [] { return DefRlEndUnidades({}, QStringLiteral("355030")); }},
    {"estab_por_gestao.txt", [] { return DefRlEstabPorGestao(QStringLiteral("0"), {}); }},
    {"estab_desativados.txt", [] { return DefRlEstabDesativados({}, {}); }},
    {"volk_nao_validos.txt", [] { return DefRlVolkNaoValidos({}); }},
    {"srv_terceirizado.txt", [] { return DefRlSrvTerceirizado({}, {}, {}); }},
    {"estab_servicos.txt", [] { return DefRlEstabServEspec({}, {}, {}, {}); }},
    {"estab_licenciam_sanitario.txt", [] { return DefRlEstab_Licenciam_Sanitario({}, {}, {}, {}); }},
    {"tot_gestao.txt", [] { return DefRlTotGestao({}, {}); }},
    {"prof_por_esp.txt", [] { return DefRlProfPorEsp({}, {}, {}); }},
    {"carga_hor_prof_wux_estab.txt", [] { return DefRlCargaHorProfWux({}, {}, {}, 2020060); }},
    {"carga_hor_prof_wux_mun.txt", [] { return DefRlCargaHorProfWux({}, {}, {}, 2020070); }},
    {"tot_gestao_det.txt", [] { return DefRlTotGestaoDet({}, {}); }},
    {"tot_atend_prestado.txt", [] { return DefRlTotAtendPrestado({}, {}); }},
    {"equipes_srv_class.txt", [] { return DefRlEquipesSrvClass(QStringLiteral("105"), ql("ATENCAO EM NEFROLOGIA"), QStringLiteral("001"), ql("DIALISE")); }},
    {"tot_equipes_por_tipo.txt", [] { return DefRlTotEquipesporTipo({}, {}, {}, {}, {}, {}); }},
    {"prof_por_equipe.txt", [] { return DefRlProfporEquipe({}, {}, {}, {}, {}, {}); }},
    {"equipes_por_prof.txt", [] { return DefRlEquipesPorProf({}, {}); }},
    {"equipes_por_estab.txt", [] { return DefRlEquipesPorEstab({}, {}, {}); }},
    {"equipes_desativadas.txt", [] { return DefRlEquipesDesativadas({}, {}, {}); }},
    {"prof_desligados_equipe.txt", [] { return DefRlProfDesligadosEquipe({}, {}, {}); }},
};

} // namespace

TEST_F(ListagensTest, ControlListsRenderAsTheirGoldenFiles)
{
    // Must come before the loop, since the definitions are built against what it prepares.
    Base();
    for (const CasoGolden &c : kGoldens) {
        // Adds the file name to any failure in this pass; without it the shared assertions below
        // would not tell which listing failed.
        SCOPED_TRACE(c.arquivo);
        TfrmRlListagem form(c.def());
        const QString texto = Texto(form);
        // Checked before the recording step, so an empty rendering is never stored as a golden.
        // Being an ASSERT, it ends the whole test, and the remaining rows are not run.
        ASSERT_FALSE(texto.isEmpty());
        const QString nome = QString::fromLatin1(c.arquivo);
        // Only the variable's presence counts: an empty value or "0" also turns recording on. The
        // write precedes the read of the golden below.
        if (qEnvironmentVariableIsSet("ZARVO_GRAVA_GOLDEN"))
            GravaGolden(nome, texto);
        const QString golden = Golden(nome);
        // An EXPECT, so a mismatch still lets the PDF check and the following listings run.
        EXPECT_EQ(texto.toStdString(), golden.toStdString());

        // Created anew in each pass and deleted at its end, which lets every listing use the same
        // name, l.pdf.
        QTemporaryDir dir;
        QString erro;
        const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
        testsupport::ConfereTextosCabem(form.Paginas);
        ASSERT_TRUE(rl::GravaPdf(form.Paginas, pdf, erro));
        QProcess p;
        // The final "-" sends the text to standard output instead of a file beside the PDF.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Waits up to 60000 ms, one minute. It also returns false when pdftotext cannot be
        // started, so the tool has to be installed and on the PATH.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString lido = SemMomento(QString::fromUtf8(p.readAllStandardOutput()));
        // Compared through Palavras because pdftotext rebuilds spacing and line breaks from
        // positions on the page, and these need not match the golden's.
        EXPECT_EQ(Palavras(lido), Palavras(golden));
    }
}
