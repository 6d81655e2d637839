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
<context>
    <name>UtilApli</name>
    <message>
        <source>Domingo</source>
        <translation>Vasárnap</translation>
    </message>
    <message>
        <source>Lunes</source>
        <translation>Hétfő</translation>
    </message>
    <message>
        <source>Martes</source>
        <translation>Kedd</translation>
    </message>
    <message>
        <source>Miércoles</source>
        <translation>Szerda</translation>
    </message>
    <message>
        <source>Jueves</source>
        <translation>Csütörtök</translation>
    </message>
    <message>
        <source>Viernes</source>
        <translation>Péntek</translation>
    </message>
    <message>
        <source>Sábado</source>
        <translation>Szombat</translation>
    </message>
    <message>
        <source>Enero</source>
        <translation>január</translation>
    </message>
    <message>
        <source>Febrero</source>
        <translation>február</translation>
    </message>
    <message>
        <source>Marzo</source>
        <translation>március</translation>
    </message>
    <message>
        <source>Abril</source>
        <translation>április</translation>
    </message>
    <message>
        <source>Mayo</source>
        <translation>május</translation>
    </message>
    <message>
        <source>Junio</source>
        <translation>június</translation>
    </message>
    <message>
        <source>Julio</source>
        <translation>július</translation>
    </message>
    <message>
        <source>Agosto</source>
        <translation>augusztus</translation>
    </message>
    <message>
        <source>Septiembre</source>
        <translation>szeptember</translation>
    </message>
    <message>
        <source>Octubre</source>
        <translation>október</translation>
    </message>
    <message>
        <source>Noviembre</source>
        <translation>november</translation>
    </message>
    <message>
        <source>Diciembre</source>
        <translation>december</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Usuario</source>
        <translation>Felhasználó</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Cég</translation>
    </message>
</context>
</TS>
