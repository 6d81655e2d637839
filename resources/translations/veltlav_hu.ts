<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu" sourcelanguage="es">
<context>
    <name>TextosDatos</name>
    <message>
        <source> Este programa ya se está ejecutando... </source>
        <translation> Ez a program már fut... </translation>
    </message>
    <message>
        <source>No se puede crear el fichero de bloqueo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; no es un importe válido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> El número de vendedor no puede ser 0 ó estar en blanco </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> El número de cliente no puede ser 0 ó estar en blanco </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Se está intentando insertar un registro duplicado </source>
        <translation> Ismétlődő rekordot próbál beszúrni </translation>
    </message>
    <message>
        <source> Se ha producido un error al grabar el registro. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Error Número : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Motivo : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ¿ Confirme el Borrado del Registro ?</source>
        <translation> Biztosan törli a rekordot ?</translation>
    </message>
    <message>
        <source>¡ATENCIÓN!</source>
        <translation>FIGYELEM!</translation>
    </message>
    <message>
        <source>Se ha producido un error.</source>
        <translation>Hiba történt.</translation>
    </message>
    <message>
        <source>Causa :</source>
        <translation>Ok :</translation>
    </message>
</context>
</TS>
