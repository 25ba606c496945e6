// Shared pieces of the team editor's tests: the record-editor fixture of the
// shell (program folder with fresh template databases, the modules, a
// logged-in administrator, scripted message answers) with a municipal
// manager, two establishments of São Paulo (one deactivated), the
// team-type reference tables, areas, professionals with links, and the
// editor itself; and the steps a user takes in it.
#pragma once

#include "PadraoFixture.h"
#include "uFrmCadEquipes.h"

#include <QString>
#include <QStringList>

#include <memory>

inline constexpr char kUnidade[] = "3550302077345";
inline constexpr char kVolk[] = "2077345";
inline constexpr char kUnidadeFechada[] = "3550302077361";

class EquipesBase : public PadraoBase {
public:
    void iniciaEditor();
    void encerraEditor();

    // The toolbar operation as a user runs it; Alterar, Excluir and
    // Consultar choose the team of area `area` in the lookup dialog.
    void abre(QToolButton *botao, const QString &area = QString());
    void grava();
    // Incluir with the establishment, the type, the area (types tied to an
    // area) or the name, and the activation date.
    void novaEquipe(const QString &tipo, const QString &area, const QString &ativacao = QStringLiteral("01/03/2020"));
    // The professional as the members' lookup gives it (CPF, name, CBO and
    // its description, hours, link codes), then the choice's adjustments.
    void escolheProfissional(const QString &cpf, const QString &cbo, const QString &horasAmb = QStringLiteral("40"));
    // The member chosen last enters the grid with that entry date (and micro-area).
    void incluiMembro(const QString &entrada, const QString &microarea = QString());
    // A grid row of the given CPF and CBO, flagged minimum team or not.
    static TProfEquipe Membro(const QString &cpf, const QString &cbo, bool minima);
    // The manager as municipal (True) or state manager.
    void defineGestor(bool municipal);
    QString log() const;
    // A valid national team identifier, a different one per seed.
    static QString CodigoEquipe(int semente);

    std::unique_ptr<TfrmCadEquipes> f;

private:
    int m_equipes = 0;
};

class EquipesTest : public ::testing::Test, public EquipesBase {
protected:
    void SetUp() override { iniciaEditor(); }
    void TearDown() override { encerraEditor(); }
};
