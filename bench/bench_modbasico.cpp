// The establishment editor against the modules it drives: an establishment
// of 1,000 contracts loaded into the editor (offscreen, embedded), gathered
// back into the record and saved through Gravar's write step, against the
// query module's BuscaEstabelecimento plus the write module's
// GravaDadosEstabelecimento of the same record, with the in-use mark and
// the two cross-checks a save is followed by, in the same run. The
// editor's side is what a user's Alterar and Gravar run: the in-use mark
// taken once, by the Alterar before the rounds; then in each round the read
// and the form filled as that Alterar's load does them, the pre-save
// values, the gathering, the write and the two cross-checks that follow
// every save.
#include "GravacaoFixture.h"
#include "uArvoreItens.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kContratos = 1000;
const QString kChave = QStringLiteral("3550302077345");

// The editor's load reads the key the lookup handed the base editor.
class Editor : public TfrmModBasico {
public:
    void Carrega(const QString &chave)
    {
        FChave = chave;
        CarregaRegistro();
    }
    // The load again within the Alterar already begun: the same read and
    // form, without taking the mark the Alterar holds for its user.
    void Recarrega(const QString &chave)
    {
        DefineOperacao(0);
        Carrega(chave);
        DefineOperacao(2);
    }
};

struct Ambiente : GravacaoBase {
    Ambiente()
    {
        iniciaEditor(testsupport::Engine::Embedded);
        // The benchmark's own editor, shown like the program's.
        f.reset();
        editor = std::make_unique<Editor>();
        frmModBasico = editor.get();
        editor->DefineLiberaAoFechar(false);
        editor->show();
        // The nature of organisation the pre-save checks ask for, in its list.
        executa(QStringLiteral("update or insert into nprax008 (cod_natorg, descricao) values "
                               "('01', 'ADMINISTRACAO DIRETA')"));
        editor->CarregaComboCodigos(editor->cmbNatOrg, 1001090);
        gravaEstabelecimento(QStringLiteral("2077345"), QStringLiteral("HOSPITAL SAO JOSE"));
        TEstabelecimento e = cons->BuscaEstabelecimento(kChave);
        for (int i = 1; i <= kContratos; ++i) {
            TContrato c;
            c.unidade_id = kChave;
            c.seq_contrato = QString::number(i);
            c.nm_referencia = QStringLiteral("CONTRATO %1").arg(i);
            c.tipo = QStringLiteral("1");
            c.gestao = QStringLiteral("1");
            c.nu_doc_portaria = QString::number(1000 + i);
            c.vigencia_inicial = QStringLiteral("01/01/2015");
            c.vigencia_final = QStringLiteral("31/12/2016");
            c.usuario = QStringLiteral("TESTE");
            e.Contratos << c;
        }
        ok = cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false)
             && valor(QStringLiteral("select count(*) from lprax066")).toInt() == kContratos;
    }
    ~Ambiente()
    {
        editor.reset();
        frmModBasico = nullptr;
        encerraEditor();
    }
    std::unique_ptr<Editor> editor;
    bool ok = false;
};

void BM_Editor(benchmark::State &state)
{
    Ambiente a;
    if (!a.ok) {
        state.SkipWithError("the establishment could not be written");
        return;
    }
    Editor &f = *a.editor;
    // Alterar: the read that takes the in-use mark, once.
    f.DefineOperacao(2);
    f.Carrega(kChave);
    for (auto _ : state) {
        f.Recarrega(kChave);
        if (RegistrosArvore<TContrato>(f.vstContratos).size() != kContratos) {
            state.SkipWithError("the contracts were not shown");
            return;
        }
        a.mensagens.clear();
        if (!f.ValidaRegistro() || !f.GravaRegistro(false)) {
            for (const auto &m : a.mensagens)
                std::fprintf(stderr, "bench_modbasico: %s\n", qPrintable(m.second));
            state.SkipWithError("the editor's save failed");
            return;
        }
    }
    f.CancelaEdicao();
}

void BM_Modulos(benchmark::State &state)
{
    Ambiente a;
    if (!a.ok) {
        state.SkipWithError("the establishment could not be written");
        return;
    }
    // The module calls a Gravar makes after its write: the mark taken again
    // and the two cross-checks.
    for (auto _ : state) {
        const TEstabelecimento e = a.cons->BuscaEstabelecimento(kChave);
        if (e.Contratos.size() != kContratos
            || !a.cad->GravaDadosEstabelecimento(2, e, false, nullptr, false, QString(), false)) {
            state.SkipWithError("the save failed");
            return;
        }
        dmMov->MarcaUsuarioEmUso(e.volk, false);
        TArraytrprax02 criticas;
        dmMain->RozoroveVinculosEquipes(criticas);
        criticas = TArraytrprax02();
        dmMain->RozoroveServicosTerceirizados(criticas);
    }
}

} // namespace

BENCHMARK(BM_Editor)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Modulos)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The station is a server: it makes sure of the database account in the
    // security database of its own Firebird configuration.
    QTemporaryDir configuracao(QDir::tempPath() + QStringLiteral("/zarvo-bench-fb-XXXXXX"));
    if (!configuracao.isValid() || !testsupport::usePrivateConfiguration(configuracao)) {
        std::fprintf(stderr, "bench_modbasico: cannot prepare the private Firebird configuration\n");
        return 1;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
