/*
 * Asks two remote services for a professional's card number and name, and turns their answers into
 * out values or into a text for the user. The look-up by CPF treats its reply as plain text and
 * cuts it at the tags, through SeparaTexto and Peca. The update reads its reply with an XML reader
 * into a Retorno, which AtualizaCnsWeb then interprets. Both separate a call or reply that failed,
 * shown with the kErroProcessar prefix, from a refusal by the service, which gets a text chosen by
 * its error code.
 */
#include "cns.h"

#include "SoapCall.h"
#include "uConsultaCpfService.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QXmlStreamReader>

namespace {

const QString kErroProcessar = QStringLiteral("Erro ao processar - Verifique sua conexão com a internet - ");

// Blanks and control characters, as the pieces are trimmed of them.
QString Apara(const QString &s)
{
    // Strips character codes up to 32 at both ends, which includes line breaks and nulls but
    // leaves a no-break space in place. For a text of blanks alone `i` reaches the end, the second
    // loop does not run and the result is empty.
    qsizetype i = 0, f = s.size();
    while (i < f && s.at(i).unicode() <= 32)
        ++i;
    while (f > i && s.at(f - 1).unicode() <= 32)
        --f;
    return s.mid(i, f - i);
}

// The piece `n` (from 0) of SeparaTexto, or false when there is none: a
// missing tag is a failure of the answer, never an empty value.
bool Peca(const QString &texto, const QString &separador, int n, QString &peca)
{
    // Piece 0 is what comes before the first separator and piece 1 what follows it. In
    // "<a><cns>7</cns>" cut at "<cns>", piece 1 is "7</cns>", with the closing tag still attached.
    const QStringList pecas = SeparaTexto(texto, separador);
    if (n >= pecas.size())
        return false;
    peca = pecas.at(n);
    return true;
}

} // namespace

// "a;b" cut at ";" gives "a" and "b", and ";b" gives an empty piece and "b". An empty text gives
// an empty list, and an empty separator gives the whole text as one piece.
QStringList SeparaTexto(const QString &texto, const QString &separador)
{
    QStringList lista;
    const qsizetype n = texto.size();
    if (n == 0)
        return lista;
    QString peca;
    qsizetype i = 0;
    while (i < n) {
        // A separator is looked for at every position but the last.
        if (!separador.isEmpty() && i < n - 1 && QStringView(texto).mid(i).startsWith(separador)) {
            lista << Apara(peca);
            peca.clear();
            // Jumps over the whole separator. When that reaches the end of the text the loop stops
            // without adding an empty last piece: "a<x>" cut at "<x>" gives just "a".
            i += separador.size();
            continue;
        }
        peca += texto.at(i);
        if (i == n - 1)
            lista << Apara(peca);
        ++i;
    }
    return lista;
}

bool ObterCnsPorCpf(const QString &cpf, QString &cns, QString &nome, QString &erro)
{
    const TConfigServicosCns config = ConfigServicosCns();
    const ConsultaCpfService servico = ObtemConsultaCpfService(false, QString());
    QString resposta, falha;
    if (!servico.consultarProfissionalPorCpf(QStringLiteral("VOLK.CARTAO"), config.senhaConsultaCpf, cpf, resposta,
                                             falha)) {
        erro = kErroProcessar + falha;
        return false;
    }
    // The flag is matched as literal text, so any other spelling of a success falls through to the
    // error branch, where a codErro is then required.
    if (resposta.contains(QLatin1String("<operacaoOK>true</operacaoOK>"))) {
        QString pecaCns, pecaNome, nomeLido;
        // The name is cut twice, after "<nome>" and then before "</nome>": "ANA</nome><b>" becomes
        // "ANA". All pieces are fetched before `cns` and `nome` are touched, so a half-complete
        // reply changes neither.
        if (!Peca(resposta, QStringLiteral("<cns>"), 1, pecaCns) || !Peca(resposta, QStringLiteral("<nome>"), 1, pecaNome)
            || !Peca(pecaNome, QStringLiteral("</nome>"), 0, nomeLido)) {
            erro = kErroProcessar + QStringLiteral("a resposta do CADWUXWEB não traz o CNS e o nome");
            return false;
        }
        // A card number has 15 digits, so taking that length drops the closing tag without looking
        // for it.
        cns = pecaCns.left(15);
        nome = nomeLido;
        return true;
    }
    QString pecaCodigo;
    if (!Peca(resposta, QStringLiteral("<codErro>"), 1, pecaCodigo) || pecaCodigo.isEmpty()) {
        erro = kErroProcessar + QStringLiteral("a resposta do CADWUXWEB não traz o código do erro");
        return false;
    }
    // The piece still carries what follows the tag, as in "3</codErro>", and the code is its first
    // character.
    const QString codigo = pecaCodigo.left(1);
    if (codigo == QLatin1String("1"))
        erro = QStringLiteral("O CPF é inválido, por favor informe um CPF válido.");
    else if (codigo == QLatin1String("2") || codigo == QLatin1String("4") || codigo == QLatin1String("0"))
        erro = QStringLiteral("Problemas na conexão ao CADWUXWEB, favor tentar mais tarde. \r\n\r\nSe o problema "
                              "persistir, entre em contato com o CADWUXWEB através do e-mail: (")
               + config.emailCadwux + QStringLiteral(") ");
    else if (codigo == QLatin1String("3"))
        erro = QStringLiteral("CPF não encontrado no CADWUXWEB.\r\n\r\nEfetue o cadastro no CADWUXWEB ( ")
               + config.cadastroCadwux + QStringLiteral(" ) ");
    else if (codigo == QLatin1String("5"))
        erro = QStringLiteral("Favor verificar se existe uma nova versão do ZARVO disponibilizada. Caso não exista, "
                              "entre em contato com o Telmaro relatando o problema : Usuário não autorizado.");
    else
        erro = QStringLiteral("Erro ao obter CNS. Código do erro : ") + codigo
               + QStringLiteral(". Entre em contato com o Telmaro.");
    return false;
}

// An empty address is accepted here; atualizarCns is what refuses it, so building the object does
// not fail.
AtualizaCnsService::AtualizaCnsService(bool usaWsdl, const QString &endereco, const QString &nameSpace,
                                       int tempoLimiteMs)
    : FUsaWsdl(usaWsdl), FEndereco(endereco), FNamespace(nameSpace), FTempoLimiteMs(tempoLimiteMs)
{
}

// True means that the call worked and its reply could be read, not that the service accepted the
// request. The caller must still look at operacaoOK in `retorno`, which is written at the very end
// and so stays untouched on failure.
bool AtualizaCnsService::atualizarCns(const QString &login, const QString &senha, const QString &coMunicipioGestor,
                                      const QString &coProfissionalWux, const QString &usuarioLocal,
                                      Retorno &retorno, QString &erro) const
{
    erro.clear();
    // Missing configuration is caught before anything is sent, so the user gets a precise reason
    // instead of a network error.
    if (FEndereco.isEmpty()) {
        erro = QStringLiteral("o endereço do serviço de atualização do CNS não está configurado");
        return false;
    }
    if (senha.isEmpty()) {
        erro = QStringLiteral("a senha do serviço de atualização do CNS não está configurada");
        return false;
    }
    platform::SoapCall chamada;
    // The same address has two roles: that of the service description, or that of the endpoint
    // called directly.
    if (FUsaWsdl)
        chamada.descriptionUrl = FEndereco;
    else
        chamada.endpointUrl = FEndereco;
    chamada.nameSpace = FNamespace;
    chamada.operation = QStringLiteral("atualizarCns");
    chamada.compoundArguments = {
        {QStringLiteral("usuario"), {{QStringLiteral("login"), login}, {QStringLiteral("senha"), senha}}},
        {QStringLiteral("requestAtualizarCns"),
         {{QStringLiteral("coMunicipioGestor"), coMunicipioGestor},
          {QStringLiteral("coProfissionalWux"), coProfissionalWux},
          {QStringLiteral("usuarioLocal"), usuarioLocal}}},
    };
    // Connecting may not outlast the whole call: with a limit of 5000 and a connection time of
    // 30000, both become 5000.
    chamada.connectTimeoutMs = qMin(chamada.connectTimeoutMs, FTempoLimiteMs);
    chamada.totalTimeoutMs = FTempoLimiteMs;
    const platform::SoapResult r = platform::callSoap(chamada);
    if (!r.ok) {
        erro = r.error;
        return false;
    }
    // The result's fields by their names, wherever the service nests them.
    Retorno lido;
    // Retorno starts with operacaoOK at False, so this flag is what tells a reply without the
    // field from one that says False.
    bool temOk = false;
    QXmlStreamReader xml(r.reply);
    // Elements are matched by local name, whatever their prefix, and a repeated one overwrites the
    // earlier value. readElementText raises a reader error if the element has children, and that
    // error is caught after the loop.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString nome = xml.name().toString();
        if (nome == QLatin1String("operacaoOK")) {
            const QString v = xml.readElementText().trimmed();
            if (v != QLatin1String("true") && v != QLatin1String("false") && v != QLatin1String("1")
                && v != QLatin1String("0")) {
                erro = QStringLiteral("operacaoOK sem valor lógico");
                return false;
            }
            lido.operacaoOK = v == QLatin1String("true") || v == QLatin1String("1");
            temOk = true;
        } else if (nome == QLatin1String("codErro")) {
            bool ok = false;
            const QString v = xml.readElementText().trimmed();
            lido.codErro = v.toInt(&ok);
            // An empty codErro is allowed and leaves the code at 0; text that is not a number
            // makes the reply unreadable.
            if (!ok && !v.isEmpty()) {
                erro = QStringLiteral("codErro sem número inteiro");
                return false;
            }
        } else if (nome == QLatin1String("dscErro"))
            lido.dscErro = xml.readElementText();
        else if (nome == QLatin1String("dtSolicitacao"))
            lido.dtSolicitacao = xml.readElementText();
        else if (nome == QLatin1String("coProfissionalWux"))
            lido.coProfissionalWux = xml.readElementText();
        else if (nome == QLatin1String("noProfissional"))
            lido.noProfissional = xml.readElementText();
        else if (nome == QLatin1String("coCns"))
            lido.coCns = xml.readElementText();
    }
    // The loop also ends on a reader error, so this must be tested before `lido` is used. A
    // truncated reply is refused even if operacaoOK was already read.
    if (xml.hasError() || !temOk) {
        erro = xml.hasError() ? xml.errorString() : QStringLiteral("a resposta não traz operacaoOK");
        return false;
    }
    retorno = lido;
    return true;
}

AtualizaCnsService ObtemAtualizaCnsService(bool usaWsdl, const QString &endereco)
{
    const TConfigServicosCns c = ConfigServicosCns();
    QString e = endereco;
    // An address passed in is used exactly as given, without path or suffix. With neither an
    // address nor a configured server it stays empty, and atualizarCns reports that.
    if (e.isEmpty() && !c.servidorAtualizaCns.isEmpty()) {
        e = c.servidorAtualizaCns + QLatin1String(kCaminhoAtualizaCns);
        if (usaWsdl)
            e += QLatin1String("?wsdl");
    }
    return AtualizaCnsService(usaWsdl, e, c.namespaceAtualizaCns, c.tempoLimiteMs);
}

bool AtualizaCnsWeb(const QString &profId, QString &cns, QString &nome, QString &erro)
{
    erro.clear();
    const TConfigServicosCns config = ConfigServicosCns();
    QString municipio, usuario;
    // Without these modules the municipality and the user are sent empty; the call is still made.
    if (dmConsultas)
        dmConsultas->RetornaMunicipioGestor(municipio);
    if (dmMain)
        usuario = dmMain->RetornaUsuario();
    const AtualizaCnsService servico = ObtemAtualizaCnsService(false, QString());
    AtualizaCnsService::Retorno r;
    QString falha;
    if (!servico.atualizarCns(QStringLiteral("VOLK.CNS"), config.senhaAtualizaCns, municipio, profId, usuario, r,
                              falha)) {
        erro = kErroProcessar + falha;
        return false;
    }
    if (r.operacaoOK) {
        cns = r.coCns;
        nome = r.noProfissional;
        return true;
    }
    const QString codigo = QString::number(r.codErro);
    // Here the service did answer and refused. Codes without a text of their own show the number
    // and the description the service sent.
    switch (r.codErro) {
    case 0:
        erro = QStringLiteral("Problemas de conexão, tente mais tarde. (Cód : 0)");
        break;
    case 2:
    case 4:
        erro = QStringLiteral("Erro de conexao com o barramento SOA, tente mais tarde(Cód : ") + codigo
               + QStringLiteral(")");
        break;
    case 3:
        erro = QStringLiteral("Verifique se o profissional está cadastrado no CADWUXWEB. (Cód : 3)");
        break;
    case 5:
        erro = QStringLiteral("Favor verificar se existe uma nova versão do ZARVO disponibilizada. Caso não exista, "
                              "entre em contato com o Telmaro. (Cód : 5 - ")
               + r.dscErro + QStringLiteral(")");
        break;
    default:
        erro = codigo + QStringLiteral(" - ") + r.dscErro;
    }
    return false;
}
