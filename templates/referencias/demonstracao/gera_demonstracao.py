#!/usr/bin/env python3
"""Writes the demonstration set of the national bases that carry people and
establishments, for the two default municipalities (Sao Paulo 355030 and Rio
de Janeiro 330455), in each base's own archive and file format:

  Profissionais_Brasil_<UF>_<competence>.zip  professional lists (one per state)
  EquipesBrasil_<competence>.zip              team lists
  S_UPSVAL_3_<competence>.zip                 valid and expired establishment codes
  EstNatJurBrasil<competence>.zip             legal natures and non-profit organisations

Every person and establishment is invented and named as such
("DEMONSTRACAO ..."); CPF, CNS, CNPJ and registry numbers carry valid check
digits. The text files are Windows-1252, lines ended by CR LF, each line
signed and the enciphered fields enciphered with the installation's string
cipher (its default pass phrase and tag unless INSTALACAO.INI of the
installation folder names others), so that the program's own checks accept
them. PESSOAS.txt lists the people a user registers to try the month.

  gera_demonstracao.py [--competencia YYYYMM] [--instalacao FOLDER] [--saida FOLDER]

Without --competencia the month before today's (the month a new
installation opens); without --saida the folder of this script.
"""
import argparse
import base64
import configparser
import datetime
import hashlib
import os
import struct
import sys
import zipfile

import warnings

from cryptography.hazmat.primitives.ciphers import Cipher, modes

try:  # where newer releases keep it
    from cryptography.hazmat.decrepit.ciphers.algorithms import Blowfish
except ImportError:  # Debian 12's python3-cryptography
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        from cryptography.hazmat.primitives.ciphers.algorithms import Blowfish

PASS_PHRASE = "PraxZarvo#15"
SIGNATURE_TAG = "ASSINAVOLK"
KEY_DIGEST = "MD5"


# --- the program's string cipher and line signatures --------------------------------------

class Cifra:
    def __init__(self, frase, resumo):
        algoritmo = {"SHA1": hashlib.sha1, "SHA256": hashlib.sha256, "SHA512": hashlib.sha512}.get(
            resumo.strip().upper().replace("-", ""), hashlib.md5)
        chave = algoritmo(frase.encode("cp1252")).digest()[:16]
        self._ecb = Cipher(Blowfish(chave), modes.ECB())

    @staticmethod
    def _inverte(bloco):
        # The halves of a block are little-endian words; Blowfish reads big-endian ones.
        a, b = struct.unpack("<II", bloco)
        return struct.pack(">II", a, b)

    def _bloco(self, bloco):
        e = self._ecb.encryptor()
        return self._inverte(e.update(self._inverte(bloco)) + e.finalize())

    def cifra(self, texto):
        dados = texto.encode("cp1252")
        saida = [self._bloco(os.urandom(8))]
        inteiros = len(dados) // 8
        for i in range(inteiros):
            bloco = bytes(x ^ y for x, y in zip(dados[i * 8:i * 8 + 8], saida[-1]))
            saida.append(self._bloco(bloco))
        resto = dados[inteiros * 8:]
        final = bytearray(resto + bytes(8 - len(resto)))
        final[7] = len(resto)
        saida.append(self._bloco(bytes(x ^ y for x, y in zip(final, saida[-1]))))
        return base64.b64encode(b"".join(saida)).decode("ascii")


def soma_caracteres(texto):
    aparado = texto.encode("cp1252")
    while aparado and aparado[0] <= 32:
        aparado = aparado[1:]
    while aparado and aparado[-1] <= 32:
        aparado = aparado[:-1]
    return sum(1 if c <= 32 else c for c in aparado)


def assina(linhas, cifra, etiqueta):
    escritas = [l for l in linhas if l.strip()]
    cadeia = etiqueta + str(len(escritas))
    saida = []
    for linha in escritas:
        assinatura = cifra.cifra(str(soma_caracteres(linha + cadeia)))
        saida.append(linha + assinatura)
        cadeia = assinatura
    return saida


# --- check digits ------------------------------------------------------------------------

def cpf(base9):
    d = [int(c) for c in base9]
    for _ in range(2):
        s = sum(v * p for v, p in zip(d, range(len(d) + 1, 1, -1)))
        r = s % 11
        d.append(0 if r < 2 else 11 - r)
    return "".join(map(str, d))


def cnpj(base12):
    d = [int(c) for c in base12]
    for pesos in ([5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2], [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]):
        r = sum(v * p for v, p in zip(d, pesos)) % 11
        d.append(0 if r < 2 else 11 - r)
    return "".join(map(str, d))


def cns(base13):
    # A provisional card number (first digit 7, 8 or 9): the digits times
    # 15 down to 1 add up to a multiple of 11.
    d = [int(c) for c in base13]
    parcial = sum(v * p for v, p in zip(d, range(15, 2, -1)))
    for ultimos in range(100):
        a, b = divmod(ultimos, 10)
        if (parcial + 2 * a + b) % 11 == 0:
            return base13 + f"{a}{b}"
    raise ValueError(base13)


def ine(base9):
    # National team identifier: the nine digits times 10 down to 2, modulo 11.
    r = sum(int(c) * p for c, p in zip(base9, range(10, 1, -1))) % 11
    return base9 + str(0 if r < 2 else 11 - r)


def volk(base6):
    # Registry number: the six digits times 7 down to 2, modulo 11.
    r = sum(int(c) * p for c, p in zip(base6, range(7, 1, -1))) % 11
    return base6 + str(0 if r < 2 else 11 - r)


# --- the demonstration people and establishments -----------------------------------------

MUNICIPIOS = [
    # state, municipality, fiscal-region digit of its CPFs, registry number base
    ("SP", "355030", "8", "9990"),
    ("RJ", "330455", "7", "9991"),
]

# The minimum family-health team a user registers: occupation, the person,
# the council that registers the occupation (nprax048: 71 medicine, 66
# nursing; none for the community agent).
MEMBROS = [
    ("225142", "MEDICA", "71"),
    ("223565", "ENFERMEIRA", "66"),
    ("322245", "TECNICA DE ENFERMAGEM", "66"),
    ("515105", "AGENTE COMUNITARIA", ""),
]

# What the windows ask besides the people, the same for both municipalities:
# the segment and the area of the family-health team (those of the team of
# the national list), the community agent's micro-area, and the bank account
# of the UBS at an agency the user registers (Banco do Brasil checks the
# digits of both).
SEGMENTO = ("01", "DEMONSTRACAO SEGMENTO 01")
AREA = ("0001", "DEMONSTRACAO AREA 0001")
MICROAREA = "01"
BANCO, AGENCIA, NOME_AGENCIA, CONTA = "001", "12343", "DEMONSTRACAO AGENCIA", "12345679"


# The home address of the people of each municipality, at the one postal
# code of the municipality that the installation ships (templates/referencias/
# ceps.txt), a street (street type 081 RUA of nprax037): street, number,
# district, CEP.
ENDERECOS = {
    "355030": ("CAIUBI", "30", "PERDIZES", "05010000"),
    "330455": ("CLAUDINO BARATA", "30", "REALENGO", "21770200"),
}


def pessoas(uf, mun, regiao):
    """The people of a municipality: the four to register and two of the
    national team list."""
    lista = []
    for i, (cbo, papel, conselho) in enumerate(MEMBROS, 1):
        lista.append({
            "nome": f"DEMONSTRACAO {papel} {uf}",
            "cpf": cpf(f"{900000 + i:06d}{i:02d}{regiao}"),
            "cns": cns(f"7{mun}{i:06d}"),
            "cbo": cbo,
            "conselho": conselho,
            "registro": f"{900000 + i}" if conselho else "",
            "crm": f"{900000 + i}" if conselho == "71" else "",
            "registrar": True,
        })
    for i, (cbo, papel, conselho) in enumerate(MEMBROS[:2], 5):
        lista.append({
            "nome": f"DEMONSTRACAO EQUIPE NACIONAL {papel} {uf}",
            "cpf": cpf(f"{900000 + i:06d}{i:02d}{regiao}"),
            "cns": cns(f"7{mun}{i:06d}"),
            "cbo": cbo,
            "conselho": conselho,
            "registro": f"{900000 + i}" if conselho else "",
            "crm": f"{900000 + i}" if conselho == "71" else "",
            "registrar": False,
        })
    return lista


def ine_equipe(mun):
    # The demonstration family-health team of the municipality, under the
    # largest whole number the identifier's check takes (2147483647).
    return ine(f"09{mun}1")


def estabelecimentos(mun, base):
    return [
        {"volk": volk(base + "01"), "nome": "DEMONSTRACAO UBS CENTRO"},
        {"volk": volk(base + "02"), "nome": "DEMONSTRACAO HOSPITAL GERAL"},
    ]


def cnpj_fundo(mun):
    # The municipal health fund of the demonstration, nature 1244 (municipality).
    return cnpj(f"99{mun[:6]}0001")


# --- fixed-width lines -------------------------------------------------------------------

def linha(*campos):
    """Fields given as (first column counted from 1, text); blanks between."""
    s = ""
    for coluna, texto in campos:
        if len(s) < coluna - 1:
            s += " " * (coluna - 1 - len(s))
        s = s[:coluna - 1] + texto + s[coluna - 1 + len(texto):]
    return s


def larg(texto, n):
    return texto[:n].ljust(n)


def gera(competencia, saida, cifra, etiqueta, agora):
    carimbo = agora.strftime("%Y%m%d%H%M%S")
    cabecalho = competencia + carimbo
    cif = cifra.cifra
    arquivos = {}  # archive name -> list of (file name, lines)

    crm = []
    for uf, mun, regiao, _ in MUNICIPIOS:
        for p in pessoas(uf, mun, regiao):
            if p["crm"]:
                crm.append(linha((1, larg(p["crm"], 8)), (9, uf), (11, larg("PRINCIPAL", 20)),
                                 (31, larg(p["nome"], 60)), (91, larg("ATIVO", 20)), (111, cif(p["cpf"]))))
    so_cabecalho = ["Prof168Horas.txt", "ProfMaisDoisVinc.txt", "ProfComDoisVinc.txt", "PROFAUT5ESTABBRASIL.TXT",
                    "PROFESF3ESTABBRASIL.TXT", "PROVABBRASIL.txt", "MAISMEDPROFBRASIL.txt",
                    "MAISMEDVOLKBRASILNOVO.txt", "SOLICDESLIGPROFBRASIL.TXT"]
    for uf, mun, regiao, _ in MUNICIPIOS:
        lista = [(n, [cabecalho]) for n in so_cabecalho]
        # The health-card numbers of the state's professionals, by key: the
        # load gives the people of the demonstration their CNS once they are
        # registered (the editor's CNS field takes none by hand), when this
        # archive is loaded again after their registration.
        cartoes = [cabecalho]
        for p in pessoas(uf, mun, regiao):
            if p["registrar"]:
                # No master number (columns 73-87 blank).
                cartoes.append(linha((1, p["cns"]), (17, larg(cif(p["cpf"].rjust(16, "0")), 44)),
                                     (73, " " * 15)))
        lista.append((f"cns_prof_{uf}.txt", cartoes))
        lista.append(("REGCRMBRASIL.txt", [cabecalho] + crm))
        arquivos[f"Profissionais_Brasil_{uf}_{competencia}.zip"] = lista

    validas, membros, volkval, natureza = [cabecalho], [cabecalho], [], [cabecalho]
    for uf, mun, regiao, base in MUNICIPIOS:
        estabs = estabelecimentos(mun, base)
        ubs = estabs[0]
        # A family-health team of the national list, area 0001, sequence 1.
        validas.append(linha((1, mun), (7, ubs["volk"]), (14, "01"), (16, SEGMENTO[0]),
                             (18, larg(SEGMENTO[1], 60)), (78, AREA[0]),
                             (82, larg(AREA[1], 60)), (142, larg("1", 8)),
                             (150, larg(ubs["nome"], 60))))
        for p in pessoas(uf, mun, regiao):
            if not p["registrar"]:
                membros.append(linha((1, mun), (7, ubs["volk"]), (14, larg(ubs["nome"], 60)), (74, p["cbo"]),
                                     (80, " " * 10), (90, "0001"), (94, "0001"), (98, cif(p["cpf"]))))
        for e in estabs:
            # Active (status 1), in the current competence, municipal management.
            volkval.append(linha((1, e["volk"]), (9, mun), (16, competencia), (23, "  "), (26, "M"), (28, "1")))
        natureza.append(linha((1, cnpj_fundo(mun)), (15, "1244"), (19, "03")))
    arquivos[f"EquipesBrasil_{competencia}.zip"] = [
        ("EQUIPESVALIDASBRASIL.TXT", validas),
        ("PROFISSIONAISEQUIPESBRASIL.TXT", membros),
        ("MUNCONSORCIO.TXT", [cabecalho]),
    ]
    arquivos[f"S_UPSVAL_3_{competencia}.zip"] = [
        ("VOLKVAL.txt", volkval),
        ("VOLK_WUX.txt", []),
        ("COORDCAP.txt", []),
    ]
    arquivos[f"EstNatJurBrasil{competencia}.zip"] = [
        ("ESTNATJURBRASIL.txt", natureza),
        ("CNPJONGSBRASIL.txt", [cabecalho]),
    ]

    os.makedirs(saida, exist_ok=True)
    data_zip = agora.timetuple()[:6]
    for nome, conteudo in arquivos.items():
        caminho = os.path.join(saida, nome)
        tmp = caminho + ".tmp"
        with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
            for arquivo, linhas in conteudo:
                texto = "".join(l + "\r\n" for l in assina(linhas, cifra, etiqueta))
                info = zipfile.ZipInfo(arquivo, date_time=data_zip)
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, texto.encode("cp1252"))
        os.replace(tmp, caminho)

    # The people, for the user (UTF-8, this station's own reading), in the
    # language of the windows; the tags of the lines (VOLK, CNPJ, ...) stay
    # as they are, so that a script can read the file too.
    texto = ["Pessoas da demonstração (inventadas). Cada linha: município, ocupação (CBO), nome, CPF, CNS,",
             "conselho (\"Órgão emissor\" do vínculo), registro no conselho/UF.",
             "Cadastre as quatro primeiras pessoas de um município: são a equipe de saúde da família;",
             "as \"EQUIPE NACIONAL\" representam uma equipe da lista nacional e não são cadastradas.",
             "Em seguida: os estabelecimentos da lista nacional (VOLK), o fundo municipal de saúde (CNPJ),",
             "o endereço residencial das pessoas (ENDERECO: logradouro do tipo 081-RUA, número,",
             "bairro, CEP), o segmento e a área da equipe (SEGMENTO, AREA), seu identificador nacional",
             "(INE), a microárea do agente comunitário (MICROAREA) e a conta bancária da UBS (AGENCIA:",
             "banco, código da agência com o dígito verificador, nome da agência; CONTA: banco, agência,",
             "conta com o dígito verificador).", ""]
    for uf, mun, regiao, base in MUNICIPIOS:
        for p in pessoas(uf, mun, regiao):
            texto.append("\t".join([mun, p["cbo"], p["nome"], p["cpf"], p["cns"], p["conselho"] or "-",
                                    (p["registro"] + "/" + uf) if p["registro"] else "-"]))
        for e in estabelecimentos(mun, base):
            texto.append("\t".join([mun, "VOLK", e["nome"], e["volk"]]))
        texto.append("\t".join([mun, "CNPJ", "DEMONSTRACAO FUNDO MUNICIPAL DE SAUDE", cnpj_fundo(mun)]))
        texto.append("\t".join([mun, "ENDERECO"] + list(ENDERECOS[mun])))
        texto.append("\t".join([mun, "SEGMENTO", SEGMENTO[1], SEGMENTO[0]]))
        texto.append("\t".join([mun, "AREA", AREA[1], AREA[0]]))
        texto.append("\t".join([mun, "INE", "DEMONSTRACAO EQUIPE SAUDE DA FAMILIA", ine_equipe(mun)]))
        agente = [p for p in pessoas(uf, mun, regiao) if p["registrar"] and p["cbo"] == "515105"][0]
        texto.append("\t".join([mun, "MICROAREA", agente["nome"], MICROAREA]))
        texto.append("\t".join([mun, "AGENCIA", BANCO, AGENCIA, NOME_AGENCIA]))
        texto.append("\t".join([mun, "CONTA", BANCO, AGENCIA, CONTA]))
    with open(os.path.join(saida, "PESSOAS.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(texto) + "\n")
    return sorted(arquivos)


def main():
    hoje = datetime.date.today()
    anterior = (hoje.replace(day=1) - datetime.timedelta(days=1)).strftime("%Y%m")
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--competencia", default=anterior)
    ap.add_argument("--instalacao", help="installation folder whose INSTALACAO.INI names the cipher")
    ap.add_argument("--saida", default=os.path.dirname(os.path.abspath(__file__)))
    a = ap.parse_args()
    if len(a.competencia) != 6 or not a.competencia.isdigit():
        sys.exit("gera_demonstracao: the competence is YYYYMM")
    frase, etiqueta, resumo = PASS_PHRASE, SIGNATURE_TAG, KEY_DIGEST
    if a.instalacao:
        ini = os.path.join(a.instalacao, "INSTALACAO.INI")
        if os.path.isfile(ini):
            cfg = configparser.ConfigParser(interpolation=None)
            cfg.optionxform = str
            with open(ini, encoding="cp1252") as f:
                cfg.read_file(f)
            frase = cfg.get("Cifra", "FraseSenha", fallback=frase)
            etiqueta = cfg.get("Cifra", "EtiquetaAssinatura", fallback=etiqueta)
            resumo = cfg.get("Cifra", "Resumo", fallback=resumo)
    # Old demonstration archives of another competence would be offered too.
    for n in os.listdir(a.saida) if os.path.isdir(a.saida) else []:
        if n.endswith(".zip") and (n.startswith("Profissionais_Brasil_") or n.startswith("EquipesBrasil_")
                                   or n.startswith("S_UPSVAL_3_") or n.startswith("EstNatJurBrasil")):
            os.remove(os.path.join(a.saida, n))
    for n in gera(a.competencia, a.saida, Cifra(frase, resumo), etiqueta, datetime.datetime.now()):
        print(os.path.join(a.saida, n))


if __name__ == "__main__":
    main()
