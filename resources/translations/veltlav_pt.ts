<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="es">
<context>
    <name>TextosDatos</name>
    <message>
        <source> Este programa ya se está ejecutando... </source>
        <translation> Este programa já está em execução... </translation>
    </message>
    <message>
        <source>No se puede crear el fichero de bloqueo %1</source>
        <translation>Não é possível criar o ficheiro de bloqueio %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un importe válido</source>
        <translation>&apos;%1&apos; não é um montante válido</translation>
    </message>
    <message>
        <source> El número de vendedor no puede ser 0 ó estar en blanco </source>
        <translation> O número de vendedor não pode ser 0 nem estar em branco </translation>
    </message>
    <message>
        <source> El número de cliente no puede ser 0 ó estar en blanco </source>
        <translation> O número de cliente não pode ser 0 nem estar em branco </translation>
    </message>
    <message>
        <source> Se está intentando insertar un registro duplicado </source>
        <translation> Está a tentar inserir um registo duplicado </translation>
    </message>
    <message>
        <source> Se ha producido un error al grabar el registro. </source>
        <translation> Ocorreu um erro ao gravar o registo. </translation>
    </message>
    <message>
        <source> Error Número : </source>
        <translation> Erro Número : </translation>
    </message>
    <message>
        <source> Motivo : </source>
        <translation> Motivo : </translation>
    </message>
    <message>
        <source> ¿ Confirme el Borrado del Registro ?</source>
        <translation> Confirma a eliminação do registo ?</translation>
    </message>
    <message>
        <source>¡ATENCIÓN!</source>
        <translation>ATENÇÃO!</translation>
    </message>
    <message>
        <source>Se ha producido un error.</source>
        <translation>Ocorreu um erro.</translation>
    </message>
    <message>
        <source>Causa :</source>
        <translation>Causa :</translation>
    </message>
</context>
</TS>
