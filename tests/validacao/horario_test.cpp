// The opening hours of the page Básico as a user enters them (weekday, the
// two masked times, Incluir, Alterar, Excluir seleção), the always-open box
// that excludes them, the CPF/CNPJ and maintainer's CNPJ typed as digits
// and shown with their masks, the two Limpar buttons, the search of a
// complementary address and the end of a history consultation on close.
#include "CamposFixture.h"

#include "uArvoreItens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Builds an opening as the list stores it: dia is the stored code, such as "2" for SEGUNDA-FEIRA,
// and the times carry their colon. usuario keeps its default, so a test can tell a seeded opening
// from one stamped by the include button. The arguments are read as Latin-1, so accented UTF-8
// literals must not be passed here.
THorarioFuncionamento Horario(const char *dia, const char *inicio, const char *fim)
{
    THorarioFuncionamento h;
    h.co_dia_semana = QString::fromLatin1(dia);
    h.hr_inicio_atendimento = QString::fromLatin1(inicio);
    h.hr_fim_atendimento = QString::fromLatin1(fim);
    return h;
}

// Drives the opening-hours controls through real key and mouse events and reads the outcome back
// in two ways: Horarios() gives the records held by the list, Linha() gives the text the user
// sees. A test that needs both the stored code and the displayed weekday has to use both.
class HorarioTest : public CamposTest {
protected:
    void SetUp() override
    {
        CamposTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here; otherwise the next line would use an f that may not have been set up.
        if (::testing::Test::HasFatalFailure())
            return;
        Mostra(f->vstHorarioFuncionamento);
    }

    TArvoreItens *Arvore() const { return ArvoreItens(f->vstHorarioFuncionamento); }
    QList<THorarioFuncionamento> Horarios() const
    {
        return RegistrosArvore<THorarioFuncionamento>(f->vstHorarioFuncionamento);
    }
    // The entry as the user fills it: the weekday typed into the combo and
    // the times typed into their masks.
    void Entra(const QString &dia, const QString &inicio, const QString &fim)
    {
        // Setting the edit text does not move the combo's current index. Resetting it to -1 first
        // keeps an item chosen earlier from standing behind the typed text, so the form has to
        // work from the text alone.
        f->cmbDia_Semana->setCurrentIndex(-1);
        f->cmbDia_Semana->setEditText(dia);
        // The first pair is spelled out so that the element type can be deduced; the second may
        // then be a plain braced list.
        for (auto [edit, texto] : {std::pair{f->edtHr_Inicio_Atendimento, inicio}, {f->edtHr_Fim_Atendimento, fim}}) {
            edit->setFocus();
            edit->clear();
            // A masked field keeps its colon even when cleared, so the cursor is sent to the first
            // position before typing. "0800" then becomes 08:00, the mask stepping over the colon,
            // while "08" leaves the minutes blank and an empty string leaves both parts blank.
            edit->home(false);
            QTest::keyClicks(edit, texto);
        }
    }
    void Clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A box reacts to a click on its mark or its text.
    void Marca(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    // Returns the two columns the model displays for row no: the weekday's name and the phrase
    // with both times, not the code and times of the record.
    QStringList Linha(int no) const
    {
        auto *m = Arvore()->Modelo();
        return {m->data(m->index(no, 0)).toString(), m->data(m->index(no, 1)).toString()};
    }
};

} // namespace

// Runs one click on the include button per table row, against a list that holds a single Monday
// opening. A row with texto expects a refusal that changes nothing; a row without it expects a
// second record, a changed list and an emptied entry.
TEST_F(HorarioTest, IncludeChecksTheEntryInOrderAndKeepsOneOpeningPerWeekdayAndStart)
{
    // The rows fix which complaint wins. With both times blank or both invalid the focus goes to
    // the start; 1000 to 1061 blames the end because the start is valid. "08" counts as invalid,
    // not as missing. Equal times are accepted, as in 0800 to 0800, since just an earlier end is
    // refused. The weekday is matched without regard to case or surrounding blanks: " TERÇA-FEIRA
    // " is stored as "3".
    const struct {
        const char *dia, *inicio, *fim;
        const char *texto;     // null: included
        const char *foco;      // after a refusal
        const char *diaGuardado;
    } casos[] = {
        {"", "0800", "1200", "Dia da semana não informado.", "cmbDia_Semana", nullptr},
        {"   ", "0800", "1200", "Dia da semana não informado.", "cmbDia_Semana", nullptr},
        {"FERIADO", "0800", "1200", "Dia da semana inválido.", "cmbDia_Semana", nullptr},
        {"SEGUNDA-FEIRA", "", "1200", "Horário não informado.", "edtHr_Inicio_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "1300", "", "Horário não informado.", "edtHr_Fim_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "", "", "Horário não informado.", "edtHr_Inicio_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "2500", "2600", "Horário Inválido.", "edtHr_Inicio_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "08", "1200", "Horário Inválido.", "edtHr_Inicio_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "1000", "1061", "Horário Inválido.", "edtHr_Fim_Atendimento", nullptr},
        {"SEGUNDA-FEIRA", "1200", "0800", "Horário final não pode ser menor que o horário inicial.",
         "edtHr_Fim_Atendimento", nullptr},
        // The list holds Monday from 08:00: the same start again is refused
        // whatever its end; another start on Monday is a second opening.
        {"SEGUNDA-FEIRA", "0800", "1800", "Dados já cadastrados.", nullptr, nullptr},
        {"SEGUNDA-FEIRA", "1300", "1800", nullptr, nullptr, "2"},
        {"segunda-feira", "1900", "2200", nullptr, nullptr, "2"},
        {" TERÇA-FEIRA ", "0800", "0800", nullptr, nullptr, "3"},
        {"DOMINGO", "0000", "2359", nullptr, nullptr, "1"},
        {"SÁBADO", "0800", "1200", nullptr, nullptr, "7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.dia) + " " + c.inicio + "-" + c.fim);
        // The list is rebuilt for each row, so an opening included by an earlier row can neither
        // cause a duplicate nor upset the expected sizes of 1 and 2.
        Arvore()->Clear();
        AdicionaNo(f->vstHorarioFuncionamento, Horario("2", "08:00", "12:00"), false);
        // Cleared after the seeding, so that a mark seen later can come from the click alone and
        // not from the set-up or the previous row.
        f->FListaAlterada.clear();
        Entra(QString::fromUtf8(c.dia), QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim));
        Clica(f->btnIncluiHorarioFuncionamento);
        // The messages are taken once and kept, because Mensagens() hands over what has gathered
        // since the last call; the later tests depend on that when they call it just to discard
        // messages.
        const QStringList vistas = Mensagens();
        if (c.texto) {
            EXPECT_EQ(vistas, QStringList{kAtencao + QString::fromUtf8(c.texto)});
            EXPECT_EQ(Horarios().size(), 1);
            EXPECT_FALSE(f->ListaAlterada(f->vstHorarioFuncionamento));
            // The entry stays for the user to mend.
            EXPECT_EQ(f->cmbDia_Semana->currentText(), QString::fromUtf8(c.dia));
            // The duplicate row names no field, so its focus is left unchecked.
            if (c.foco) {
                EXPECT_EQ(Foco()->objectName(), QLatin1String(c.foco));
            }
            continue;
        }
        EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
        // Must be fatal: last() below would otherwise read the seeded opening, or fail on an empty
        // list.
        ASSERT_EQ(Horarios().size(), 2);
        const THorarioFuncionamento h = Horarios().last();
        EXPECT_EQ(h.co_dia_semana, QLatin1String(c.diaGuardado));
        // The digits typed get their colon at position 2 for the comparison, so "1300" must have
        // been stored as "13:00".
        EXPECT_EQ(h.hr_inicio_atendimento, QString::fromLatin1(c.inicio).insert(2, u':'));
        EXPECT_EQ(h.hr_fim_atendimento, QString::fromLatin1(c.fim).insert(2, u':'));
        // The include stamps the current user on the record, which the seeded opening lacks.
        EXPECT_EQ(h.usuario, f->FUsuario);
        // Row 0 is the seeded opening, row 1 the one just included.
        EXPECT_FALSE(Arvore()->Inalterado(1));
        EXPECT_TRUE(f->ListaAlterada(f->vstHorarioFuncionamento));
        // The entry is emptied for the next opening.
        EXPECT_TRUE(f->cmbDia_Semana->currentText().isEmpty());
        // The text of a masked field drops the blanks but keeps the separator, so an empty time
        // reads ":" and an isEmpty() test on it would fail.
        EXPECT_EQ(f->edtHr_Inicio_Atendimento->text(), QStringLiteral(":"));
        EXPECT_EQ(f->edtHr_Fim_Atendimento->text(), QStringLiteral(":"));
        EXPECT_TRUE(FocoEm(f->cmbDia_Semana)) << Foco()->objectName().toStdString();
    }
}

TEST_F(HorarioTest, WeekdayItemsAndColumns)
{
    QStringList itens;
    for (int i = 0; i < f->cmbDia_Semana->count(); ++i)
        itens << f->cmbDia_Semana->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
                                  QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"),
                                  QStringLiteral("SEXTA-FEIRA"), QStringLiteral("SÁBADO"),
                                  QStringLiteral("DOMINGO")}));
    // In this mask a 0 stands for a digit that is allowed but not required. The field therefore
    // accepts a half-typed time, and refusing it is left to the include button.
    EXPECT_EQ(f->edtHr_Inicio_Atendimento->inputMask(), QStringLiteral("00:00;_"));
    EXPECT_EQ(f->edtHr_Fim_Atendimento->inputMask(), QStringLiteral("00:00;_"));
    // The combo runs from Monday to Sunday while the stored codes start at Sunday with "1", so an
    // index is not a code: index 5 is SÁBADO, stored as "7". The text is taken as a copy before
    // Entra() resets the index to -1.
    f->cmbDia_Semana->setCurrentIndex(5);
    Entra(f->cmbDia_Semana->currentText(), QStringLiteral("0730"), QStringLiteral("1145"));
    Clica(f->btnIncluiHorarioFuncionamento);
    ASSERT_EQ(Horarios().size(), 1);
    EXPECT_EQ(Linha(0), (QStringList{QStringLiteral("SÁBADO"), QStringLiteral("das 07:30 às 11:45")}));
    auto *m = Arvore()->Modelo();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Dia da Semana"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Horário"));
}

// One button does both halves of an alteration. The first click copies the marked opening into the
// entry and sets FCodigoAlteracao; the next click asks for confirmation and replaces the item.
// While the code is not zero, including is disabled.
TEST_F(HorarioTest, AlterShowsTheItemAndConfirmationReplacesIt)
{
    AdicionaNo(f->vstHorarioFuncionamento, Horario("2", "08:00", "12:00"), false);
    AdicionaNo(f->vstHorarioFuncionamento, Horario("4", "13:00", "17:00"), false);
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnAlteraHorarioFuncionamento);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(f->FCodigoAlteracao, 1001950);
    // The stored code "2" has to be turned back into the weekday's name for the entry.
    EXPECT_EQ(f->cmbDia_Semana->currentText(), QStringLiteral("SEGUNDA-FEIRA"));
    EXPECT_EQ(f->edtHr_Inicio_Atendimento->text(), QStringLiteral("08:00"));
    EXPECT_EQ(f->edtHr_Fim_Atendimento->text(), QStringLiteral("12:00"));
    // The other two lists of the page cannot be altered meanwhile.
    EXPECT_FALSE(f->btnAlteraAtPrest->isEnabled());
    EXPECT_FALSE(f->btnAlteraNivAt->isEnabled());
    EXPECT_FALSE(f->btnIncluiHorarioFuncionamento->isEnabled());

    // Moving it onto the other opening's weekday and start is refused, the
    // alteration goes on.
    Entra(QStringLiteral("QUARTA-FEIRA"), QStringLiteral("1300"), QStringLiteral("1800"));
    Clica(f->btnAlteraHorarioFuncionamento);
    // The question comes before the duplicate check, so a confirmed change can still be refused.
    // Both messages are expected, in this order, and the unchanged code below shows that the
    // alteration is still open.
    EXPECT_EQ(Mensagens(), (QStringList{QStringLiteral("Confirma alteração ?"), kAtencao + QStringLiteral("Dados já cadastrados.")}));
    EXPECT_EQ(f->FCodigoAlteracao, 1001950);
    // Its own weekday and start with another end is the item altered.
    Entra(QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("0800"), QStringLiteral("1800"));
    Clica(f->btnAlteraHorarioFuncionamento);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Confirma alteração ?")});
    ASSERT_EQ(Horarios().size(), 2);
    // The altered opening keeps its place at row 0 and the list keeps its two items: it is
    // replaced, not removed and appended.
    EXPECT_EQ(Horarios()[0].hr_fim_atendimento, QStringLiteral("18:00"));
    EXPECT_FALSE(Arvore()->Marcado(0));
    EXPECT_EQ(f->FCodigoAlteracao, 0);
    EXPECT_TRUE(f->btnAlteraNivAt->isEnabled());
    EXPECT_TRUE(f->ListaAlterada(f->vstHorarioFuncionamento));
    EXPECT_EQ(Linha(0), (QStringList{QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("das 08:00 às 18:00")}));
}

// Works on an opening loaded from the database, where a deletion might be expected to enter
// FListaExclusao. It pins that openings do not, and that even a declined deletion marks the list
// as altered.
TEST_F(HorarioTest, DeletedOpeningsLeaveNoJournalAndMarkTheListWhateverTheAnswer)
{
    const TEstabelecimento e = Exemplo();
    const QString chave = gravaExemplo(e);
    abre(2, chave);
    ASSERT_EQ(f->OperacaoAtual(), 2);
    Mostra(f->vstHorarioFuncionamento);
    ASSERT_EQ(Horarios().size(), 1);
    // The example is always open as well: unchecking opens the entry.
    ASSERT_TRUE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    Marca(f->ckbTP_Estab_Sempre_Aberto);
    ASSERT_TRUE(f->gpbHorarioFuncionamento->isEnabled());
    // The load never marks an opening as loaded.
    EXPECT_FALSE(Arvore()->Inalterado(0));
    mensagens.clear();
    // Emptied so that the mark checked after the declined deletion must come from that click.
    f->FListaAlterada.clear();

    Arvore()->DefineMarcado(0, true);
    // Queues the answer that declines the question, as the size of 1 below confirms. With nothing
    // queued the question is accepted, which is what the second click relies on.
    respostas = {2};
    Clica(f->btnExcluiHorarioFuncionamento);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Confirma exclusão ?")});
    EXPECT_EQ(Horarios().size(), 1);
    EXPECT_TRUE(f->ListaAlterada(f->vstHorarioFuncionamento));

    // The mark set on row 0 survives the declined attempt, so the same click now deletes that
    // opening without marking it again.
    Clica(f->btnExcluiHorarioFuncionamento);
    EXPECT_TRUE(Horarios().isEmpty());
    // The table name is compared in upper case, so an entry written in either case would be
    // caught.
    for (const TInfoExclusao &x : f->FListaExclusao)
        EXPECT_NE(x.no_tabela.toUpper(), QStringLiteral("LPRAX098"));
    // The save carries what the list holds.
    Entra(QStringLiteral("SEXTA-FEIRA"), QStringLiteral("0900"), QStringLiteral("1700"));
    Clica(f->btnIncluiHorarioFuncionamento);
    // Fills FEstabelecimento from the form without saving. A size of 1 shows that the deleted
    // opening is gone and that the new Friday, code "6", is what a save would carry.
    ASSERT_TRUE(f->PreencheRegistro());
    ASSERT_EQ(f->FEstabelecimento.HorariosFuncionamento.size(), 1);
    EXPECT_EQ(f->FEstabelecimento.HorariosFuncionamento[0].co_dia_semana, QStringLiteral("6"));
    EXPECT_EQ(f->FEstabelecimento.HorariosFuncionamento[0].hr_inicio_atendimento, QStringLiteral("09:00"));
}

TEST_F(HorarioTest, AlwaysOpenExcludesOpeningHours)
{
    const QString aviso =
        kAtencao + QStringLiteral("Primeiro é necessário excluir os horários de funcionamento cadastrados.");
    AdicionaNo(f->vstHorarioFuncionamento, Horario("2", "08:00", "12:00"), false);
    Marca(f->ckbTP_Estab_Sempre_Aberto);
    EXPECT_EQ(Mensagens(), QStringList{aviso});
    // The refused click must leave the box unchecked and the group open, or the form would claim
    // to be always open while still holding hours.
    EXPECT_FALSE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    EXPECT_TRUE(f->gpbHorarioFuncionamento->isEnabled());

    // Once they are deleted the box may be checked: the entry is emptied
    // and closed.
    Arvore()->DefineMarcado(0, true);
    Clica(f->btnExcluiHorarioFuncionamento);
    ASSERT_TRUE(Horarios().isEmpty());
    // Discards the deletion's question, so that the check of the box below can demand no message
    // at all.
    Mensagens();
    // A typed but not included opening does not stop the box from being checked; it is here so
    // that the emptied fields below prove something.
    Entra(QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("0800"), QStringLiteral("1200"));
    Marca(f->ckbTP_Estab_Sempre_Aberto);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    EXPECT_FALSE(f->gpbHorarioFuncionamento->isEnabled());
    EXPECT_TRUE(f->cmbDia_Semana->currentText().isEmpty());
    EXPECT_EQ(f->edtHr_Inicio_Atendimento->text(), QStringLiteral(":"));
    EXPECT_EQ(f->edtHr_Fim_Atendimento->text(), QStringLiteral(":"));

    // Unchecking opens the entry and takes the user to the weekday.
    Marca(f->ckbTP_Estab_Sempre_Aberto);
    EXPECT_FALSE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    EXPECT_TRUE(f->gpbHorarioFuncionamento->isEnabled());
    EXPECT_TRUE(FocoEm(f->cmbDia_Semana)) << Foco()->objectName().toStdString();
}

// Follows an alteration and an inclusion through to the tables. The loaded record starts as always
// open, so the box is unchecked first to open the entry.
TEST_F(HorarioTest, GravarWritesTheOpeningHoursTheListHoldsAndTheAlwaysOpenFlag)
{
    const QString chave = AbreValido();
    Mostra(f->vstHorarioFuncionamento);
    Marca(f->ckbTP_Estab_Sempre_Aberto);
    ASSERT_FALSE(f->ckbTP_Estab_Sempre_Aberto->isChecked());
    // The loaded Monday is altered to end earlier, Friday is added.
    Arvore()->DefineMarcado(0, true);
    // This click loads the marked Monday into the entry; the one after Entra() confirms its new
    // times.
    Clica(f->btnAlteraHorarioFuncionamento);
    Entra(QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("0700"), QStringLiteral("1300"));
    Clica(f->btnAlteraHorarioFuncionamento);
    Entra(QStringLiteral("SEXTA-FEIRA"), QStringLiteral("0800"), QStringLiteral("1700"));
    Clica(f->btnIncluiHorarioFuncionamento);
    Mensagens();
    Clica(f->suiBtnGravar);
    const QStringList vistas = Mensagens();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.first(), QStringLiteral("Confirma ?")) << vistas.join(u'|').toStdString();
    // Joins the two times into one value, such as 07:00-13:00, trimming each so that padding in
    // the columns does not matter.
    const QString sql = QStringLiteral("select trim(hr_inicio_atendimento) || '-' || trim(hr_fim_atendimento) from "
                                       "lprax098 where unidade_id = '%1' and co_dia_semana = '%2'");
    // Exactly two rows: the altered Monday must replace the stored one, since a leftover row would
    // make three.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax098 where unidade_id = '%1'").arg(chave)), 2);
    EXPECT_EQ(valor(sql.arg(chave, QStringLiteral("2"))), QStringLiteral("07:00-13:00"));
    EXPECT_EQ(valor(sql.arg(chave, QStringLiteral("6"))), QStringLiteral("08:00-17:00"))
        << log().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select tp_estab_sempre_aberto from lprax004 where unidade_id = '%1'").arg(chave)),
              QStringLiteral("N"));
}

// ---- CPF/CNPJ and the maintainer's CNPJ ----------------------------------------------------

TEST_F(HorarioTest, CpfCnpjIsTypedAsDigitsAndShownWithTheMaskOfItsLength)
{
    // The number of digits alone chooses the mask on leaving: 11 gives the CPF form, 14 the CNPJ
    // form, and other lengths such as 10, 12 or none leave the field without a mask and the digits
    // as typed.
    const struct {
        QLineEdit *TfrmModBasico::*edit;
        const char *digitos, *mascara, *mostrado;
    } casos[] = {
        {&TfrmModBasico::edtCpfCnpj, "12345678909", "000.000.000-00;_", "123.456.789-09"},
        {&TfrmModBasico::edtCpfCnpj, "46395000000139", "00.000.000/0000-00;_", "46.395.000/0001-39"},
        {&TfrmModBasico::edtCpfCnpj, "123456789012", "", "123456789012"},
        {&TfrmModBasico::edtCpfCnpj, "1234567890", "", "1234567890"},
        {&TfrmModBasico::edtCpfCnpj, "", "", ""},
        {&TfrmModBasico::edtCnpjMant, "46395000000139", "00.000.000/0000-00;_", "46.395.000/0001-39"},
        {&TfrmModBasico::edtCnpjMant, "", "", ""},
    };
    for (const auto &c : casos) {
        // The table holds pointers to members, so one loop serves both fields; get() is needed
        // because ->* works on the plain pointer.
        QLineEdit *e = f.get()->*c.edit;
        SCOPED_TRACE(e->objectName().toStdString() + " " + c.digitos);
        // A number shown with its mask from before.
        TfrmModBasico::DefineMascara(e, QStringLiteral("99.999.999/9999-99;0;_"));
        e->setText(QStringLiteral("11222333000181"));
        // Entering the field: digits alone, at most 14.
        Foca(e);
        EXPECT_TRUE(e->inputMask().isEmpty());
        EXPECT_EQ(e->maxLength(), 14);
        // Removing the mask must leave the 14 digits without their punctuation.
        EXPECT_EQ(e->text(), QStringLiteral("11222333000181"));
        e->clear();
        // Three extra digits test the limit: 14 + 3 are cut to 14, 11 + 3 just fit, and an empty
        // case leaves "999". The field is then set to the row's own digits before it is left.
        QTest::keyClicks(e, QString::fromLatin1(c.digitos) + QStringLiteral("999"));
        EXPECT_EQ(e->text(), (QString::fromLatin1(c.digitos) + QStringLiteral("999")).left(14));
        e->setText(QString::fromLatin1(c.digitos));
        Sai(e, f->edtRazaoSocial);
        EXPECT_EQ(e->inputMask(), QString::fromLatin1(c.mascara));
        EXPECT_EQ(e->displayText(), QString::fromLatin1(c.mostrado));
        // TextoEdit() gives back the bare digits whatever mask is shown, so callers need not strip
        // the punctuation.
        EXPECT_EQ(TfrmModBasico::TextoEdit(e), QString::fromLatin1(c.digitos));
    }
    Mensagens();
}

TEST_F(HorarioTest, LeavingTheMaintainersCnpjShowsItsNameOrNone)
{
    insere("lprax005", {{"cnpj_mant", "46395000000139"}, {"r_social", "FUNDACAO MANTENEDORA"}});
    const struct {
        const char *cnpj, *nome;
    } casos[] = {
        {"46395000000139", "FUNDACAO MANTENEDORA"},
        {"11222333000181", ""}, // no maintainer has it
        {"", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cnpj);
        // A name left from before must be overwritten on each exit, also when the number is
        // unknown or empty; otherwise the form would show the wrong maintainer.
        f->EdtNmMantenedora->setText(QStringLiteral("ANTERIOR"));
        Foca(f->edtCnpjMant);
        f->edtCnpjMant->setText(QString::fromLatin1(c.cnpj));
        Sai(f->edtCnpjMant, f->edtCpfCnpj);
        EXPECT_EQ(f->EdtNmMantenedora->text(), QString::fromLatin1(c.nome));
    }
    // The maintainer's lookup runs the same exit after filling the field.
    f->EdtNmMantenedora->clear();
    f->edtCnpjMant->setText(QStringLiteral("46395000000139"));
    // Setting the text from code does not emit editingFinished, so the signal is raised by hand;
    // the field never takes the focus here, yet both the name and the mask must follow.
    emit f->edtCnpjMant->editingFinished();
    EXPECT_EQ(f->EdtNmMantenedora->text(), QStringLiteral("FUNDACAO MANTENEDORA"));
    EXPECT_EQ(f->edtCnpjMant->displayText(), QStringLiteral("46.395.000/0001-39"));
    Mensagens();
}

// ---- Limpar, complementary addresses, closing ----------------------------------------

TEST_F(HorarioTest, TheLimparButtonsClearTheirRadioGroups)
{
    const struct {
        TRadioGroup *grupo;
        QPushButton *botao;
        const char *texto;
    } casos[] = {
        {f->rdgTPLicencaSani, f->btnLimpar_rdgTPLicencaSani, "Limpar Licenciamento"},
        {f->rdgEsferaAdm, f->btnLimpar_rdgEsferaAdm, "Limpar Vigilância Sanitária"},
    };
    EXPECT_EQ(f->rdgTPLicencaSani->title(), QStringLiteral("Licenciamento"));
    EXPECT_EQ(f->rdgEsferaAdm->title(), QStringLiteral("Vigilância Sanitária"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.botao->text(), QString::fromUtf8(c.texto));
        Mostra(c.botao);
        // Both items are tried because index 0 is a real choice: clearing has to give -1, not fall
        // back to the first item.
        for (int item : {0, 1}) {
            c.grupo->DefineItemIndex(item);
            Clica(c.botao);
            EXPECT_EQ(c.grupo->ItemIndex(), -1);
        }
    }
    // Each button clears its own group only.
    f->rdgTPLicencaSani->DefineItemIndex(1);
    f->rdgEsferaAdm->DefineItemIndex(0);
    Clica(f->btnLimpar_rdgEsferaAdm);
    EXPECT_EQ(f->rdgTPLicencaSani->ItemIndex(), 1);
}

TEST_F(HorarioTest, ComplementaryAddressIsFoundByItsExactIdentification)
{
    // With the list still empty, both a name and a null string must simply not be found.
    EXPECT_FALSE(f->ExisteIdentificacaoEndComp(QStringLiteral("SEDE")));
    EXPECT_FALSE(f->ExisteIdentificacaoEndComp(QString()));
    for (const char *id : {"SEDE", "ANEXO"}) {
        TEnderecoComplementar e;
        // The code is the first letter, S or A, so it differs from the identification and a search
        // by the wrong field would miss.
        e.Cod_EndCompl = QString::fromLatin1(id).left(1);
        e.identificacao = QString::fromLatin1(id);
        AdicionaNo(f->vstEnderecoComplementar, e, false);
    }
    // The match is exact: another case or a trailing blank is a different identification, and an
    // empty one matches nothing.
    const struct {
        const char *id;
        bool existe;
    } casos[] = {{"SEDE", true}, {"ANEXO", true}, {"sede", false}, {"SEDE ", false}, {"", false}};
    for (const auto &c : casos)
        EXPECT_EQ(f->ExisteIdentificacaoEndComp(QString::fromLatin1(c.id)), c.existe) << c.id;
}

TEST_F(HorarioTest, ClosingTheEditorEndsAHistoryConsultation)
{
    dm->DefineCompetenciaHistorico(QStringLiteral("201503"));
    QString competencia;
    dm->RetornaCompetenciaHistorico(competencia);
    // Shows that the consultation is really open, so the empty value after closing can be put down
    // to the close.
    ASSERT_EQ(competencia, QStringLiteral("201503"));
    f->close();
    // competencia still holds 201503 at this point, so finding it empty also proves that the call
    // overwrites its argument when no consultation is open.
    dm->RetornaCompetenciaHistorico(competencia);
    EXPECT_TRUE(competencia.isEmpty());
    // The editor is only hidden, ready to be shown again.
    EXPECT_FALSE(f->isVisible());
}
