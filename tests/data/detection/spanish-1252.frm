Begin VB.Form frmAbout
   Tag             =   "Título de la aplicación"
   Caption         =   "Acerca de"
End
